/*
 * Holds a fixed table of data files and builds their names from it. catalogue_entry finds a slot's
 * row by binary search, and file_name joins that row's stem with the run-time codes the row asks
 * for. record_length_of goes the other way, building the names under the given codes until one
 * matches. The remaining functions turn raw settings text into codes, pick the stems that depend
 * on the party type and tell which names need restricted access. The table is constant and the
 * functions keep no state between calls.
 */
#include "archives/catalogue.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "archives/numtext.h"

namespace qira::archives {

namespace {

// The catalogue's own notation: pf folder prefix, yy year code, ss season
// code, co company code, ar archive code.
constexpr Prefix no_pf = Prefix::none, pf = Prefix::folder, reg = Prefix::register_folder;
// A row with yy or ss has a stem without a point, since file_name adds one after the year or
// season. A row with no_yy and a company code has the point at the end of its stem instead. Mixing
// the two would give a name with two points or none.
constexpr Period no_yy = Period::none, yy = Period::year, ss = Period::season;
constexpr Code no_co = Code::none, co = Code::company, ar = Code::archive,
               reg_co = Code::register_company;
constexpr Filler C = Filler::carried;
constexpr Filler B = Filler::blanked;
// These two names show which flag is set in a row, where a bare true could be taken for the other
// one.
constexpr bool CRLF = true;
constexpr bool ARRAYS = true;

// slot, stem, older stem, length, prefix, period, code, CR LF tail, filler, arrays
constexpr CatalogueEntry entries[] = {
    {1, "INDCLI", "", 10, no_pf, yy, ar, false, C, false},
    {2, "", "", 500, no_pf, yy, ar, false, C, false},
    {3, "COMPO", "", 50, no_pf, yy, ar, false, C, false},
    {5, "INDART", "", 7, no_pf, yy, ar, false, C, false},
    {6, "ARTICO", "", 1000, no_pf, yy, ar, false, C, false},
    {7, "PARAM.", "", 302, no_pf, no_yy, co, false, C, false},
    {8, "INDIT.DAT", "", 12, no_pf, no_yy, no_co, false, C, false},
    {9, "TIPFAT", "", 20, no_pf, yy, co, false, C, false},
    {10, "TTY.DAT", "", 1, no_pf, no_yy, no_co, false, C, false},
    {11, "INDFAT", "", 108, no_pf, yy, co, false, C, false},
    {12, "INTFAT", "", 100, no_pf, yy, co, false, B, false},
    {13, "PAGAME.DAT", "", 100, no_pf, no_yy, no_co, false, C, false},
    {14, "DATFAT", "", 200, no_pf, yy, co, false, C, false},
    {15, "MOVBAN", "", 100, no_pf, yy, ar, CRLF, C, false},
    {16, "CATEG.DAT", "", 2000, no_pf, no_yy, no_co, false, B, ARRAYS},
    {17, "TABIVA.DAT", "", 200, no_pf, no_yy, no_co, false, C, false},
    {18, "FATTUR", "", 100, no_pf, yy, co, false, C, false},
    {19, "FATDOR", "", 100, no_pf, yy, co, false, C, false},
    {20, "RIPOX", "", 500, no_pf, yy, co, false, C, false},
    {21, "RITIRI", "", 200, no_pf, yy, co, false, C, ARRAYS},
    {22, "", "", 1000, no_pf, yy, ar, false, C, ARRAYS},
    {23, "VETTOR", "", 200, no_pf, yy, co, false, C, false},
    {24, "PRODU", "", 300, no_pf, yy, ar, false, C, false},
    {25, "PUBBLI.", "", 28, no_pf, no_yy, co, false, C, false},
    {26, "PROVVI", "", 500, no_pf, yy, co, false, C, ARRAYS},
    {27, "PRASSE", "", 100, no_pf, yy, ar, false, C, false},
    {28, "MATAR", "", 50, no_pf, yy, ar, false, C, false},
    {29, "TAGLIE", "", 500, no_pf, yy, co, false, C, false},
    {30, "LOTTI", "", 500, no_pf, yy, co, false, B, false},
    {31, "PARFAT", "", 187, no_pf, yy, co, false, C, false},
    {32, "PARFATAC.", "", 311, no_pf, no_yy, co, false, C, false},
    {33, "", "", 50, no_pf, yy, ar, false, C, false},
    {34, "", "", 100, no_pf, yy, co, false, C, false},
    {35, "ASCARB", "", 200, no_pf, yy, co, false, C, false},
    {36, "MOVC-B", "", 100, no_pf, yy, co, false, C, false},
    {37, "INDSCA", "", 5, no_pf, yy, co, false, C, false},
    {38, "", "", 400, no_pf, yy, co, false, C, false},
    {39, "SCAPAS", "", 400, no_pf, yy, co, false, C, false},
    {40, "INDPAR", "", 5, no_pf, yy, co, false, C, false},
    {41, "PARTI", "", 1500, no_pf, yy, co, false, C, false},
    {42, "CDIVA", "", 100, no_pf, yy, ar, false, C, false},
    {43, "CASBAN.DAT", "", 100, no_pf, no_yy, no_co, false, C, false},
    {44, "INDCAS", "", 5, no_pf, yy, ar, false, C, false},
    {45, "CASSA", "", 300, no_pf, yy, ar, false, C, false},
    {50, "CODFILE", "", 32, no_pf, no_yy, no_co, false, C, false},
    {51, "INDEST", "", 5, no_pf, yy, ar, false, C, false},
    {52, "COM_INPS.TXT", "", 103, no_pf, no_yy, no_co, false, C, false},
    {53, "DESTIN", "", 500, no_pf, yy, ar, false, C, false},
    {55, "INDIST", "", 15, no_pf, yy, co, false, C, false},
    {56, "INTDIS", "", 200, no_pf, yy, co, false, B, false},
    {57, "DISTIN", "", 500, no_pf, yy, co, false, B, false},
    {58, "CALIB", "", 100, no_pf, yy, co, false, B, false},
    {59, "IMBAL", "", 100, no_pf, yy, co, false, B, false},
    {60, "DIKTA.", "", 1054, no_pf, no_yy, co, false, C, false},
    {61, "DATA.DAT", "", 17, no_pf, no_yy, no_co, false, C, false},
    {62, "MENU.", "", 8, pf, no_yy, co, false, C, false},
    {65, "LASTDATE.", "", 865, pf, no_yy, co, false, C, ARRAYS},
    {66, "INDOCLI.", "", 3, pf, no_yy, co, CRLF, C, false},
    {70, "INMS", "", 5, no_pf, ss, co, false, C, false},
    {71, "MOVS", "", 1000, no_pf, ss, co, false, C, false},
    {72, "PARS", "", 115, no_pf, ss, co, false, C, false},
    {73, "LAVS", "", 5000, no_pf, ss, co, false, C, ARRAYS},
    {75, "MFOA", "", 2000, no_pf, ss, co, false, C, ARRAYS},
    {76, "MFOS", "", 2000, no_pf, ss, co, false, C, ARRAYS},
    {78, "MVEA", "", 2000, no_pf, ss, co, false, C, ARRAYS},
    {80, "INDLK.DAT", "", 21, no_pf, no_yy, no_co, false, C, false},
    {81, "INCIST", "INCISTX.", 10, pf, yy, co, false, C, false},
    {82, "CISTER", "CISTXX.", 200, pf, yy, co, false, C, false},
    {83, "ARTCIS.", "", 5, pf, no_yy, co, false, C, false},
    {84, "MOREGO", "MOREGOL.", 300, pf, yy, co, CRLF, C, false},
    {85, "MOVCIST.", "", 150, pf, no_yy, co, false, C, false},
    {86, "RICEZFT.TXT", "", 251, pf, no_yy, no_co, CRLF, C, false},
    {87, "FILCONAD.TXT", "", 130, pf, no_yy, no_co, CRLF, C, false},
    {88, "INVISI.DAT", "", 576, no_pf, no_yy, no_co, false, C, false},
    {90, "QMENU.DAT", "", 111, no_pf, no_yy, no_co, false, C, false},
    {91, "C:\\QIRA\\QTERM.DAT", "", 4, no_pf, no_yy, no_co, false, C, false},
    {98, "STAW.DAT", "", 7, no_pf, no_yy, no_co, false, C, false},
    {100, "TELE.TXT", "", 879, pf, no_yy, no_co, CRLF, B, false},
    {101, "ANAG.TXT", "", 363, pf, no_yy, no_co, CRLF, B, false},
    {112, "INTFAT_EX", "", 24, no_pf, yy, co, false, C, false},
    {120, "INDXML.", "", 16, no_pf, no_yy, co, false, C, false},
    {122, "EXPORT", "", 500, no_pf, no_yy, no_co, false, C, false},
    {152, "KIDEST", "", 5, no_pf, yy, ar, false, C, false},
    {160, "LASTDATE.", "", 101, reg, no_yy, reg_co, false, C, false},
    {190, "EXPORT.TXT", "", 1299, pf, no_yy, no_co, false, C, false},
    {191, "CODOPE.DAT", "", 500, pf, no_yy, no_co, CRLF, B, ARRAYS},
    {301, "INDAGR", "", 35, no_pf, yy, co, false, C, false},
    {302, "MOVAGR", "", 1000, no_pf, yy, co, false, B, false},
    {303, "", "", 78, no_pf, no_yy, co, CRLF, C, false},
    {310, "CESTEL.", "", 200, no_pf, no_yy, co, CRLF, B, false},
    {311, "CERACC.", "", 500, no_pf, no_yy, co, CRLF, B, false},
    {312, "COLTUR", "", 2000, no_pf, yy, co, CRLF, B, false},
    {313, "IMPEGN", "", 500, no_pf, yy, co, false, C, false},
    {314, "K-COLT", "", 7, no_pf, yy, co, false, C, false},
};

// The test is strict, so a slot number entered twice fails just as one out of order does.
constexpr bool in_slot_order() {
    for (size_t i = 1; i < std::size(entries); ++i)
        if (entries[i - 1].slot >= entries[i].slot) return false;
    return true;
}
// A misplaced row stops the build here; otherwise the binary search in catalogue_entry could miss
// slots that are in the table.
static_assert(in_slot_order());

// Rows follow the party types 1, 2 and 3, and columns follow the members of PartyStems, which
// serve slots 2, 22, 33 and 34. Reordering either would open another party's files.
constexpr PartyStems party_stem_table[] = {
    {"CLIENT", "ALCLIE", "NOTCLI$", "ACCCLI"},
    {"FORNIT", "ALFORN", "NOTFOR$", "ACCFOR"},
    {"AGENTI", "ALAGEN", "NOTAGE$", "ACCAGE"},
};

}  // namespace

// Archive sizes its slot table from the last entry, so the highest slot, 314, gives it 315 places.
std::span<const CatalogueEntry> catalogue() { return entries; }

const CatalogueEntry& catalogue_entry(int slot) {
    // lower_bound stops at the first row whose slot is not below the one asked for: 4 stops at the
    // row of slot 5, and 400 runs to the end.
    const auto it = std::lower_bound(std::begin(entries), std::end(entries), slot,
                                     [](const CatalogueEntry& e, int s) { return e.slot < s; });
    // The end must be tested first, since there is no row there to compare.
    if (it == std::end(entries) || it->slot != slot)
        throw std::out_of_range("Archivio " + std::to_string(slot) + " non in catalogo");
    return *it;
}

// Digits come back as they were given: "007" keeps its zeros and "12" is not padded, while "000"
// becomes "DAT". The comparison with "DAT" and "DIS" respects case, so "dis" falls through to
// "DAT".
std::string company_code_from(std::string_view text) {
    if (text == "DAT" || text == "DIS") return std::string(text);
    // Each character is checked because a numeric reading alone could let through forms such as
    // "1E2", which cannot stand as a company code.
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || read_number(text) == 0) return "DAT";
    return std::string(text);
}

// Blanks inside the text go too, not just those at its ends: "A B" gives "AB".
std::string folder_prefix_from(std::string_view text) {
    std::string prefix;
    for (char c : text)
        if (c != '\0' && c != ' ') prefix += c;
    return prefix;
}

std::string archive_code(std::string_view company, std::string_view single_archive_flag) {
    // Just the first character counts and it must be a capital S; an empty flag keeps the
    // company's own code.
    if (!single_archive_flag.empty() && single_archive_flag[0] == 'S') return "DAT";
    return std::string(company);
}

const PartyStems& party_stems(int party_type) {
    // Checked before the table is indexed, since type 0 or 4 would read outside its three rows.
    if (party_type < 1 || party_type > 3)
        throw std::out_of_range("Tipo di anagrafica non valido: " + std::to_string(party_type));
    return party_stem_table[party_type - 1];
}

// With year "24" and archive code "DAT", slot 6 gives "ARTICO24.DAT"; slot 7 with company "001"
// gives "PARAM.001", its point coming from the stem.
std::string file_name(int slot, const Codes& codes, std::string_view stem_override) {
    const CatalogueEntry& e = catalogue_entry(slot);
    std::string_view stem = stem_override.empty() ? e.stem : stem_override;
    // Slots 2, 22, 33, 34, 38 and 303 have no stem in the table, so without an override they end
    // here rather than under a name made of codes alone.
    if (stem.empty())
        throw std::logic_error("Archivio " + std::to_string(slot) + " aperto senza il nome scelto");
    Period period = e.period;
    // Applies to slots 81, 82 and 84, the rows with an older stem. For company "001" and no folder
    // prefix, slot 81 is "INCISTX.001" in year "12" and "INCIST13.001" in year "13". An override
    // given by the caller takes precedence over both stems.
    if (!e.older_stem.empty() && stem_override.empty() && read_number(codes.year) < 13) {
        stem = e.older_stem;
        // The older stem already ends in its point, so adding the year code would break the name.
        period = Period::none;
    }
    std::string name;
    // The prefix is joined as it stands, so one that names a folder must bring its own separator
    // at the end.
    if (e.prefix == Prefix::folder) name += codes.folder_prefix;
    if (e.prefix == Prefix::register_folder) name += codes.register_folder;
    name += stem;
    if (period == Period::year) name += codes.year + ".";
    if (period == Period::season) name += codes.season + ".";
    if (e.code == Code::company) name += codes.company;
    if (e.code == Code::archive) name += codes.archive;
    if (e.code == Code::register_company) name += codes.register_company;
    return name;
}

namespace {

// Changes ASCII letters alone, whatever the locale; other bytes pass through as they are.
std::string upper(std::string_view text) {
    std::string u(text);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

}  // namespace

// The match is on the whole name, folder prefix included. Where two slots build the same name the
// lower one answers: slots 65 and 160 share the stem "LASTDATE.", so with equal folders and
// company codes the result is 865, not 101.
size_t record_length_of(std::string_view name, const Codes& codes) {
    const std::string wanted = upper(name);
    for (const CatalogueEntry& e : entries) {
        if (!e.stem.empty()) {
            if (upper(file_name(e.slot, codes)) == wanted) return e.length;
            continue;
        }
        // file_name would throw for a slot without a stem. Slots 38 and 303 have no list of stems
        // to try, so they are passed over.
        if (e.slot != 2 && e.slot != 22 && e.slot != 33 && e.slot != 34) continue;
        for (const PartyStems& p : party_stem_table) {
            const std::string_view stem =
                e.slot == 2 ? p.party : e.slot == 22 ? p.additional : e.slot == 33 ? p.notes : p.advances;
            if (upper(file_name(e.slot, codes, stem)) == wanted) return e.length;
        }
    }
    return 0;
}

// Compares from the first character, which suits names without a folder in front; slots 22, 60, 80
// and 88, whose stems are tested here, take no prefix. The parties' additional records match by
// stem, whatever year and code follow. The parameter hides the function file_name inside this
// body.
bool holds_secrets(std::string_view file_name) {
    const std::string n = upper(file_name);
    if (n == "INVISI.DAT" || n == "INDLK.DAT" || n.starts_with("DIKTA.")) return true;
    for (const PartyStems& p : party_stem_table)
        if (n.starts_with(p.additional)) return true;
    return false;
}

}  // namespace qira::archives
