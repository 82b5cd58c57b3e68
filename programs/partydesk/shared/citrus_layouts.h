// The records of the citrus season files (slots 301 to 314) and their
// unpack and pack routines L_n / W_n. Text fields hold their full width;
// a number field keeps its text as stored and its value, and W_n writes
// the text, so a caller that changes a value sets its text as well.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "archives/layouts.h"
#include "archives/record.h"

namespace qira::partydesk {

using archives::Num;
using archives::NumD;
using archives::Record;

// INDAGR: the season counters, record 1 only.
struct Indagr {
    Num deliveries;          // highest record used in MOVAGR
    Num crate_types;         // highest record used in CESTEL
    Num collection_centres;  // highest record used in CERACC
    Num crops_per_grower;    // K-COLT slots per grower; a stored 0 reads as 200
    Num yield_1;             // quintals per hectare
    Num yield_2;
    Num crops;               // highest record used in COLTUR and IMPEGN
};
inline constexpr size_t Indagr_length = 35;
inline constexpr float default_crops_per_grower = 200;

// MOVAGR: one delivery of citrus; record n is delivery n.
struct Movagr {
    Num grower;             // supplier code
    Num delivery_type;      // 1 industry, 2 trade, 3 other; 0 or blank: cancelled
    std::string receipt_number;
    std::string receipt_date;  // DDMMYY
    std::string ddt_number;
    std::string ddt_date;      // DDMMYY
    Num crate_type;         // record in CESTEL
    std::string transport;  // P own, C cooperative, T third party
    Num carrier;
    Num product;            // article code
    std::string quality;
    Num crates_delivered;
    Num crates_returned;
    Num gross_kg;
    Num tare_kg;
    Num waste_percent;
    Num allowance_percent;
    Num price_per_kg;
    Num vat_rate;
};
inline constexpr size_t Movagr_length = 1000;

// A declaration text: record k is line k.
struct Desline {
    std::string line;
};
inline constexpr size_t Desline_length = 78;

// CESTEL: crate types; the record number is the type's code.
struct Cestel {
    std::string description;
    Num value;        // euro
    Num crate_kg;     // weight of one crate
};
inline constexpr size_t Cestel_length = 200;

// CERACC: collection centres; the record number is the centre's code.
struct Ceracc {
    std::string name;
    std::string address;
    std::string town;
    std::string postal_code;
    std::string province;
    std::string vat_number;
    std::string tax_code;
};
inline constexpr size_t Ceracc_length = 500;

inline constexpr size_t crop_rows = 20;

// COLTUR: one crop of a grower in the land register; its record number
// comes from K-COLT. The row columns are stored one after the other, all
// 20 parcels first.
struct Coltur {
    Num grower;
    std::string land_town;
    std::string register_page;
    std::string register_sheet;
    std::string province;
    std::string istat_code;
    std::string locality;
    std::string planting_year;
    std::string area;  // "00.00.00" hectares, ares, centiares
    Num plants;
    std::string tenure;
    Num row_distance;
    Num plant_distance;
    std::string census_section;
    std::string cultivation;
    std::string rootstock;
    std::string production_start;  // MMYYYY
    std::string production_end;
    std::string planting_kind;
    std::string crop_kind;  // P perennial, A annual
    std::string production_state;
    std::string irrigation;
    std::string land_lie;
    std::string tenure_2;
    std::string area_ground_water;
    std::string area_rivers;
    std::string area_springs;
    std::string area_reservoirs;
    std::string water_regime;
    std::string equipment;
    std::string partial_reason;
    std::string plants_not_producing;
    std::string area_mark;
    std::array<std::string, crop_rows> parcels;
    std::array<std::string, crop_rows> subparcels;
    std::array<Num, crop_rows> articles;
    std::array<std::string, crop_rows> article_areas;
    std::array<Num, crop_rows> article_plants;
    std::array<std::string, crop_rows> article_years;
    // Row 1's parcel and sub-parcel, for the displays; stored nowhere else.
    std::string first_parcel;
    std::string first_subparcel;
};
inline constexpr size_t Coltur_length = 2000;

// IMPEGN: the committed kilograms of crop n's article rows; the bytes after
// them are the citrus programs' and are carried through.
struct Impegn {
    std::array<NumD, crop_rows> quantities;
};
inline constexpr size_t Impegn_length = 500;

// K-COLT: one crop slot of a grower, holding the crop's COLTUR record
// (0 or blank: free).
struct Kcolt {
    Num crop_record;
};
inline constexpr size_t Kcolt_length = 7;

void L_301(const Record& buffer, Indagr& fields);
void W_301(const Indagr& fields, Record& buffer);
void L_302(const Record& buffer, Movagr& fields);
void W_302(const Movagr& fields, Record& buffer);
void L_303(const Record& buffer, Desline& fields);
void W_303(const Desline& fields, Record& buffer);
void L_310(const Record& buffer, Cestel& fields);
void W_310(const Cestel& fields, Record& buffer);
void L_311(const Record& buffer, Ceracc& fields);
void W_311(const Ceracc& fields, Record& buffer);
void L_312(const Record& buffer, Coltur& fields);
void W_312(const Coltur& fields, Record& buffer);
void L_313(const Record& buffer, Impegn& fields);
void W_313(const Impegn& fields, Record& buffer);
void L_314(const Record& buffer, Kcolt& fields);
void W_314(const Kcolt& fields, Record& buffer);

}  // namespace qira::partydesk
