// The tank stock check (LCIST): every tank's stock rebuilt from its opening
// quantity, the documents, the register movements and the pomace oil; the
// tank records, the tank list CISTERNE.CSV and the quantities file CISTQ
// rewritten; the list offered through the search tool, or one tank's
// movements printed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archives/layouts.h"
#include "stock/context.h"

namespace qira::stock {

// Each movement is added as the decimal its text holds, in double, so that
// the sums written back are exact to the quantities' decimals.
struct TankTotals {
    double opening = 0;
    double oil_mill = 0;  // held for the oil-mill program
    double loads = 0;
    double unloads = 0;
    float existence() const { return static_cast<float>(oil_mill + opening + loads - unloads); }
    float own() const { return static_cast<float>(opening + loads - unloads); }
};

inline constexpr size_t max_movement_rows = 10000;

// A movement row: date key (7), tank "####", C/S, movement letter, reason
// (5), quantity "#######.##", registry category (1).
struct MovementRow {
    static std::string_view date_key(std::string_view row) { return row.substr(0, 7); }
    static long tank(std::string_view row);
    static char kind(std::string_view row) { return row[11]; }
    static char letter(std::string_view row) { return row[12]; }
    static std::string_view reason(std::string_view row) { return row.substr(13, 5); }
    static float quantity(std::string_view row);
    static char category(std::string_view row) { return row[28]; }
};

struct TankCheck {
    std::vector<archives::Cister> records;  // tank t at t - 1
    std::vector<TankTotals> tanks;          // tank t at t - 1
    std::vector<std::string> rows;          // movement rows, in the order added
    Notes notes;
    // Above 0: a register movement named this tank, beyond the tank count,
    // and the check was stopped.
    long missing_tank = 0;

    long tank_count() const { return static_cast<long>(tanks.size()); }
    TankTotals* tank(long t) { return t >= 1 && t <= tank_count() ? &tanks[static_cast<size_t>(t - 1)] : nullptr; }
    // MOVVV: appends a row; rows beyond the limit are dropped.
    void MOVVV(std::string_view date_key, long tank, char kind, char letter, std::string_view reason,
               float quantity, std::string_view category);
};

// Steps 2 to 5 of the check: tank table, documents, register movements and,
// when pomace processing is on, the pomace oil. Rows of every tank are kept
// when report_tank is 0, else those of that tank (its opening row first).
TankCheck compute_tank_check(StockContext& context, long report_tank);

// The oil-mill quantities from the oil-mill program's CISTQ, one line per
// tank in order, while the file has lines.
void read_oil_mill_quantities(StockContext& context, TankCheck& check);

// The files the check writes, as their bytes.
std::string tank_list_csv(const TankCheck& check, bool with_totals);
std::string tank_quantities(const TankCheck& check);

struct TankCheckResult {
    TankCheck check;
    int choice = -1;      // the tank chosen in the list, or -1
    std::string error;    // a file that could not be written, the search tool missing
};

// LCIST. wait_window 1: full check with the wait window and no list;
// otherwise the list is shown through the search tool. report_tank above 0:
// that tank's report is printed and nothing is written.
TankCheckResult LCIST(StockContext& context, int wait_window, long report_tank);

// The printed report of one tank (RICIS, SAL01), as the print file's text.
std::string tank_report(const TankCheck& check, long tank, std::string_view company_name,
                        std::string_view work_date);
// RICIS: prints that report through the print job; returns why it failed.
std::string print_tank_report(StockContext& context, const TankCheck& check, long tank);

}  // namespace qira::stock
