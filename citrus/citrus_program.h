// The start-up the three citrus programs share (ZAVEZA, DIVEVOZ,
// citrustools): the four words, the season, the counts, the season's files,
// and the hand-over from one to another, which replaces the running
// program with the next one and its four words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/program.h"
#include "citrus/citrus_words.h"

namespace qira::citrus {

struct Season {
    std::string code;        // first and second year, two digits each ("2425")
    std::string start_date;  // DDMMYY of 1 September of the first year
};

// The citrus season of a work date DDMMYY: from September of the first year
// to August of the second; a month that is not a number counts as below 9,
// and the years wrap from 00 to 99.
Season season_of(std::string_view work_date);

class CitrusProgram : public framework::ConsoleProgram {
public:
    CitrusProgram(console::Console& console, std::vector<std::string> args);

protected:
    void r60000() override;
    void read_work_date() override;
    void read_settings() override;
    void fill_tables() override;
    // The counts and the season's files; a program that opens more calls
    // this one first.
    void open_data_files() override;
    bool traps_errors() const override { return true; }

    // Replaces this program by `program` with the year code, the company
    // code, `function` and `sub_mode`. Returns only when it could not be
    // started, after saying why.
    void hand_over_citrus(std::string_view program, long function, long sub_mode);

    // The console's size and title: the work date, the company, `tag`
    // (the program's own mark) and the season.
    void set_citrus_title(std::string_view tag);

    // The delivery and crate type counts as stored now (INDAGR record 1).
    long stored_delivery_count();
    long stored_crate_type_count();
    long stored_centre_count();

    // 6000: growers by search key 7, 8 or 9; 6400: products by key 8 or
    // 9. The chosen record's number, or -1.
    int r6000(int key);
    int r6400(int key);
    // 6600: the towns list over COM_INPS.TXT (slot 52 open); the chosen
    // town's record, or nothing.
    std::optional<archives::ComInps> r6600();

    CitrusWords words;
    Season season;
    long supplier_count = 0;
    long article_count = 0;
    long carrier_count = 0;
};

}  // namespace qira::citrus
