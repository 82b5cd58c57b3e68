/*
 * Builds a member's declarations as lists of lines ready to print, with the printer's escape
 * sequences inside the lines; nothing is sent to a printer here. Three functions each put together
 * one document from a DeclarationInput, sharing the helpers for the company heading, the member's
 * details and the land table. Tables are built in one pass over the crops, which adds up the
 * totals while the rows are written. An escape sequence holds for the lines after it until another
 * replaces it, so the order of the lines is also the order of the print settings.
 */
#include "programs/DIVEVOZ/declarations.h"

#include <cstdlib>

#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "framework/print_text.h"
#include "citrus/dotted.h"

namespace qira::divevoz {

using archives::fit;
using archives::trim;

// Defined in crop_fields.cpp and declared here by hand, not through a header; the two signatures
// must be kept the same.
double crop_square_metres(const archives::Coltur& crop);

namespace {

const std::string ESC(1, '\x1b');

// Puts an ESC before each code, so every item must be a complete sequence. They are PCL codes:
// (s18H sets 18 characters to the inch, &l4C a line height of 4/48 inch and &l8C one of 8/48,
// which is six lines to the inch.
std::string esc(std::initializer_list<const char*> codes) {
    std::string out;
    for (const char* c : codes) out += ESC + c;
    return out;
}

std::string p(std::string_view stored) { return framework::print_text(stored); }
// Cut or filled to the column width first and converted for printing afterwards, so the width is
// counted on the stored text.
std::string cut(std::string_view stored, size_t width) { return p(fit(stored, width)); }

// Leaves the printer in the italic style set by its first line; the callers switch back to upright
// with (s0S in the title that follows. With addressed the company becomes the addressee, as the
// registration request needs.
void company_heading(std::vector<std::string>& out, const archives::Dikta& c, bool addressed) {
    out.push_back(esc({"(s1S", "&a0R", "&a0C"}));
    if (addressed) out.push_back("Spett.le ");
    out.push_back(p(c.company_name));
    out.push_back(p(c.company_name2));
    out.push_back(p(c.company_address));
    out.push_back(p(c.company_city) + " (" + p(c.company_province) + ")");
    out.push_back("Partita IVA :" + p(c.company_vat_number));
    out.push_back("Telefono    :" + p(c.company_phone));
    // An emplace_back with no argument adds an empty line; the blank lines of all the documents
    // are made this way.
    out.emplace_back();
}

// The name follows first directly, so first must bring its own closing blank. An empty line after
// each line gives the double spacing of the text.
void member_lines(std::vector<std::string>& out, const DeclarationInput& in, const char* first) {
    const archives::Party& m = in.member;
    out.push_back(first + p(m.party_name) + " nato a " + p(in.extra.birth_place));
    out.emplace_back();
    out.push_back("il " + framework::DATBAR(in.extra.birth_date) + ", residente a " + p(m.party_town) + " " +
                  p(m.party_address));
    out.emplace_back();
    out.push_back("Codice Fiscale: " + p(m.party_tax_code) + "     Partita IVA: " + p(m.party_vat_no));
    out.emplace_back();
}

// Lines left blank are dropped, so unused lines of a stored text leave no gap on paper. The trim
// is only for the test: a line that is printed keeps its leading blanks.
void text_block(std::vector<std::string>& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (!trim(line).empty()) out.push_back(p(line));
}

// The crop's cadastral area: its hundreds digit, then the surface.
std::string cadastral_area(const archives::Coltur& c) { return cut(c.area_mark, 1) + cut(c.area, 8); }

// Parcels from..to (1-based) with a value, each in three places or more,
// a dash after all but the last of the range; filled to 40.
std::string parcel_list(const archives::Coltur& c, int from, int to) {
    std::string list;
    for (int i = from; i <= to; ++i) {
        const float value = archives::read_single(c.parcels[static_cast<size_t>(i - 1)]);
        // Empty places are passed over and take no room in the list.
        if (!(value > 0)) continue;
        list += framework::whole_mask("###", value);
        // The dash depends on the place and not on what follows: with two parcels in places 1 to
        // 10, neither in place 10, the list ends in a dash.
        if (i != to) list += "-";
    }
    // Ten parcels of three places and nine dashes make 39, so 40 holds a full range. The list is
    // only ever lengthened; larger numbers make it longer than 40 and it is not cut.
    if (list.size() < 40) list.resize(40, ' ');
    return list;
}

std::string species_variety(const DeclarationInput& in, long article, size_t species_width, size_t variety_width) {
    // The lookup is optional: without one both names are empty and the columns are filled with
    // blanks, so the row keeps its width.
    SpeciesVariety sv = in.article ? in.article(article) : SpeciesVariety{};
    return cut(sv.species, species_width) + " " + cut(sv.variety, variety_width);
}

// The product-row table of the substitutive declaration and the request:
// a row whose block (town, sheet, parcel and sub-parcel 1 of its crop)
// differs from the row before shows the crop's place and area, and the
// area counts once per block.
void product_row_table(std::vector<std::string>& out, const DeclarationInput& in, size_t species_width,
                       size_t variety_width, const std::string& rule) {
    double cadastral = 0, utilised = 0, plants = 0;
    std::string previous;
    bool any = false;
    for (const DeclaredCrop& d : in.crops) {
        const archives::Coltur& c = d.crop;
        // Each part is brought to a fixed width before joining, so a short sheet followed by a
        // long parcel cannot give the same text as another pair.
        const std::string marker = fit(c.land_town, 30) + fit(c.register_sheet, 6) + fit(c.parcels[0], 5) +
                                   fit(c.subparcels[0], 5);
        for (size_t i = 0; i < 20; ++i) {
            const long a = archives::whole(c.articles[i].value);
            // Unused product slots are skipped one by one, so a gap among the 20 does not end the
            // crop.
            if (a <= 0) continue;
            const std::string plants_text = framework::whole_mask("##,###", c.article_plants[i].value);
            utilised += citrus::square_metres(c.article_areas[i]);
            plants += c.article_plants[i].value;
            // The product's own planting year wins; the crop's year is used when the product has
            // none above 0.
            const std::string year =
                archives::read_single(c.article_years[i]) > 0 ? cut(c.article_years[i], 4) : cut(c.planting_year, 4);
            const std::string rest = " |" + cut(c.register_sheet, 6) + "|" + cut(c.parcels[0], 5) + " |" +
                                     cut(c.subparcels[0], 5) + " | " + plants_text + " |" +
                                     species_variety(in, a, species_width, variety_width) + "|" +
                                     cut(c.row_distance.text, 5) + "x" + cut(c.plant_distance.text, 5) + "|" + year +
                                     "| " + cut(c.tenure, 3) + "|";
            // The comparison reaches only to the row just before. Crops of the same block must
            // therefore stand next to each other in in.crops: in the order A, B, A the area of A
            // would be added twice. A crop without products prints nothing and adds nothing, since
            // the marker is looked at only inside a product row.
            if (!any || marker != previous) {
                out.push_back("|" + cut(c.land_town, 18) + " " + cut(c.locality, 17) + "|" + cadastral_area(c) +
                              " | " + cut(c.article_areas[i], 8) + rest);
                // Added only with the row that shows the place, while the utilised area and the
                // plants above are added for each product.
                cadastral += crop_square_metres(c);
            } else {
                // Place and cadastral area stay blank for the other products of the block, with
                // the same widths so the bars line up.
                out.push_back("|                                    |          | " + cut(c.article_areas[i], 8) + rest);
            }
            previous = marker;
            any = true;
        }
    }
    out.push_back(rule);
    // The word and its 32 blanks fill 39 columns, so the total begins in column 40, where the
    // surface starts after the hundreds digit in the rows.
    out.push_back(" TOTALI" + std::string(32, ' ') + citrus::SUPPUN(cadastral) + "   " + citrus::SUPPUN(utilised) +
                  "                       " + framework::whole_mask("###,###", static_cast<float>(plants)));
}

// The table of the member's land in small print under `title`: its
// heading, a row for each product and the totals. The product column holds
// the species and the variety in their widths, a blank between.
void land_table(std::vector<std::string>& out, const DeclarationInput& in, std::string_view title,
                size_t species_width, size_t variety_width) {
    // The heading, the rule and the rows must agree on this width or the bars do not meet: 12 and
    // 13 give 26 for the substitutive declaration, 11 and 12 give 24 for the request.
    const size_t product_width = species_width + 1 + variety_width;
    const std::string rule = "+------------------------------------+----------+----------+------+------+------+--------+" +
                             std::string(product_width, '-') + "+-----------+----+----+";
    // Small pitch and tight lines stay on after the table; the caller has to set its own again.
    out.push_back(esc({"(s3T", "(s0S", "(s0P", "(s18H", "&l4C"}));
    out.emplace_back(title);
    out.push_back(rule);
    out.push_back("| Comune             Denominazione   |Superficie|Superficie|Foglio|Partic|Subpar|n.Piante|" +
                  fit(" Prodotto", product_width) + "|Sesto      |Anno|Tit.|");
    out.push_back("|                                    |Catastale |Utilizzata|      |      |      |        |" +
                  std::string(product_width, ' ') + "|   Impianto|Imp.|    |");
    out.push_back(rule);
    product_row_table(out, in, species_width, variety_width, rule);
}

// Goes back to ten characters to the inch and ends the page, so whatever is printed next starts on
// a new sheet. It must be the last thing added.
void finish_with_form_feed(std::vector<std::string>& out) {
    out.push_back(esc({"(s3T", "(s0S", "(s0P", "(s10H"}) + "\f");
}

}  // namespace

// The parts follow the paper from top to bottom: heading, title, member, free text, land,
// products, signature and, if asked for, the commitment page. years changes only the title and the
// product table.
std::vector<std::string> presumed_declaration(const DeclarationInput& in, Years years, bool commitment_page) {
    std::vector<std::string> out;
    company_heading(out, in.company, false);
    // The title alone is underlined: underline off at the end of its line.
    const std::string title = years == Years::annual
                                  ? "DICHIARAZIONE DI PRODUZIONE PRESUNTA PER LA CAMPAGNA: " + in.seasons[0]
                                  : "DICHIARAZIONE DI PRODUZIONE PRESUNTA PER LE CAMPAGNE: " + in.seasons[0] + " - " +
                                        in.seasons[1] + " - " + in.seasons[2];
    out.push_back(esc({"(s0S", "(s3T", "(s0S", "(s0P", "(s12H", "(s4B", "&d0D"}) + title + esc({"&d@"}));
    // The heavier weight of the title would stay on, so it is replaced here together with the
    // pitch.
    out.push_back(esc({"(s-7B", "(s3T", "(s0S", "(s0P", "(s10H"}));
    member_lines(out, in, "Del socio ");
    out.push_back("   Il sottoscritto " + p(in.member.party_name) + " nella qualita' di:");
    out.emplace_back();
    out.push_back("[] proprietario  [] affittuario  [] mezzadro  [] colono  [] coltivatore diretto");
    out.emplace_back();
    out.push_back("[] conduttore    [] comodatario  []           []         []                    ");
    out.emplace_back();
    text_block(out, in.text);

    const std::string rule =
        "+---------------------------+---------------------------+----------+----------+------+-----------------------"
        "------------------+--------+";
    out.push_back(esc({"(s3T", "(s0S", "(s0P", "(s18H", "&l4C"}) + "DATI CATASTALI");
    out.push_back(rule);
    out.push_back("| Comune                    | Denominazione             |Superficie|Superficie|Foglio|Particelle      "
                  "                         |Numero  |");
    out.push_back("|                           |                           |Catastale |Utilizzata|      |                "
                  "                         |  Piante|");
    out.push_back(rule);
    double cadastral = 0, utilised = 0, plants = 0;
    for (const DeclaredCrop& d : in.crops) {
        const archives::Coltur& c = d.crop;
        // A crop without plants is left out as a whole, from the rows and from all three totals.
        if (!(c.plants.value > 0)) continue;
        double used = 0;
        // The utilised area is the sum over the crop's 20 product slots, not the crop's own
        // surface, so the two columns may differ.
        for (size_t i = 0; i < 20; ++i) used += citrus::square_metres(c.article_areas[i]);
        const std::string second = parcel_list(c, 11, 20);
        out.push_back("|" + cut(c.land_town, 27) + "|" + cut(c.locality, 27) + "|" + cadastral_area(c) + " | " +
                      citrus::SUPPUN(used) + " |" + cut(c.register_sheet, 6) + "| " + parcel_list(c, 1, 10) + "| " +
                      framework::whole_mask("##,###", c.plants.value) + " |");
        // Parcels 11 to 20 get a second row, with the other columns blank, only when there are
        // any; a list of blanks reads as 0.
        if (archives::read_single(second) > 0)
            out.push_back("|                           |                           |          |          |      | " +
                          second + "|        |");
        cadastral += crop_square_metres(c);
        utilised += used;
        plants += c.plants.value;
    }
    out.push_back(rule);
    out.push_back(" TOTALI" + std::string(51, ' ') + citrus::SUPPUN(cadastral) + "   " + citrus::SUPPUN(utilised) +
                  std::string(51, ' ') +
                  framework::whole_mask("###,###", static_cast<float>(plants)));

    out.push_back(esc({"(s3T", "(s0S", "(s0P", "(s10H", "&l8C"}));
    out.push_back("DESTINAZIONE COLTURALE");
    out.push_back("SPECIE E VARIETA' PRODOTTI, PRODUZIONE PRESUNTA E PRODUZIONE IMPEGNATA:");
    const ArticleTotals& t = in.totals;
    // Added up before the choice of layout because the same sum is printed under either table.
    double surface_sum = 0;
    for (double s : t.surface) surface_sum += s;
    // The position in the totals is the article number, which is also what the lookup of the names
    // receives. The line ends with a closed bar, so the three-season table can add its two further
    // columns straight after it.
    const auto article_line = [&](size_t a) {
        return "|" + species_variety(in, static_cast<long>(a), 18, 18) + "|   " + citrus::SUPPUN(t.surface[a]) +
               "   |" + framework::format_mask("##,###,###", t.presumed[a]) + " |" +
               framework::format_mask("##,###,###", t.committed[a]) + " |";
    };
    if (years == Years::annual) {
        const std::string head = "+-------------------------------------+--------------+-----------+-----------+";
        out.push_back(head);
        out.push_back("|Specie             Varieta'          | Superficie HA| Presunto  | Impegnato |");
        out.push_back(head);
        // Position 0 stands for no article. An article with neither a presumed nor a committed
        // quantity gets no row.
        for (size_t a = 1; a < t.presumed.size(); ++a)
            if (t.presumed[a] != 0 || t.committed[a] != 0) out.push_back(article_line(a));
        out.push_back(head);
    } else {
        const std::string head =
            "+-------------------------------------+--------------+-----------+-----------+-----------+-----------+";
        // The table is 102 columns wide: at 15 characters to the inch it takes 6.8 inches, where
        // the usual 10 would need 10.2. The 35 places under the common heading are three columns
        // of 11 and the two bars between them.
        out.push_back(esc({"(s3T", "(s0S", "(s0P", "(s15H", "&l4C"}) +
                      "+-------------------------------------+--------------+-----------+---------------------------"
                      "--------+");
        out.push_back("|                                     |              |           |            Impegnato:    "
                      "         |");
        out.push_back("|Specie             Varieta'          | Superficie HA| Presunto  | " + in.seasons[0] + " | " +
                      in.seasons[1] + " | " + in.seasons[2] + " | ");
        out.push_back(head);
        // The later seasons' columns hold this season's file's quantities:
        // the shown season is a label only.
        for (size_t a = 1; a < t.presumed.size(); ++a) {
            if (t.presumed[a] == 0 && t.committed[a] == 0) continue;
            const std::string kg = framework::format_mask("##,###,###", t.committed[a]);
            out.push_back(article_line(a) + kg + " |" + kg + " |");
        }
        out.push_back(head);
    }
    out.push_back("                                          " + citrus::SUPPUN(surface_sum));

    // Normal pitch and line height return before the signature, after either layout.
    out.push_back(esc({"(s3T", "(s0S", "(s0P", "(s10H", "&l8C"}) +
                  "                                                                 IN FEDE");
    out.push_back("_________________________, li _____/_____/_____");
    out.push_back("                                                           ___________________");
    out.emplace_back();
    // Without the commitment page the list ends here and carries no form feed of its own.
    if (!commitment_page) return out;

    // The commitment page names all three seasons, also when the declaration before it is for one
    // year.
    const std::string seasons = in.seasons[0] + ", " + in.seasons[1] + ", " + in.seasons[2];
    // The settings are put back first and the form feed follows, so the commitment begins on its
    // own page in normal pitch.
    out.push_back(esc({"(s3T", "(s0S", "(s0P", "(s10H"}) + "\f");
    out.push_back("                    IMPEGNO DI CONFERIMENTO");
    out.emplace_back();
    out.push_back("                    CAMPAGNE " + seasons);
    for (int k = 0; k < 4; ++k) out.emplace_back();
    member_lines(out, in, "Il sottoscritto ");
    out.push_back("in qualita' di socio della Cooperativa:");
    out.emplace_back();
    out.push_back(p(in.company.company_name) + ", si impegna");
    out.emplace_back();
    out.push_back("a conferire tutta la produzione ottenuta sui terreni da me coltivati, alla");
    out.emplace_back();
    out.push_back("cooperativa di appartenenza, per il triennio:");
    out.emplace_back();
    out.push_back(seasons + ",");
    out.emplace_back();
    out.push_back("impegnandosi inoltre a comunicare tempestivamente eventuali variazioni di");
    out.emplace_back();
    out.push_back("qualunque genere.");
    for (int k = 0; k < 4; ++k) out.emplace_back();
    out.push_back("____________________ li, ____________________");
    for (int k = 0; k < 4; ++k) out.emplace_back();
    out.push_back("Allegati: Impegno specifico per singola campagna");
    // One attachment is listed for each of the three seasons.
    for (int k = 0; k < 3; ++k) {
        out.emplace_back();
        out.push_back("Campagna " + in.seasons[static_cast<size_t>(k)]);
    }
    out.emplace_back();
    out.push_back("                                                       IL SOCIO");
    out.emplace_back();
    out.emplace_back();
    out.push_back("                                       _______________________________________");
    finish_with_form_feed(out);
    return out;
}

// This document has no company heading, and its first escape sequence comes with the land table;
// the opening lines print in the settings the printer already has.
std::vector<std::string> substitutive_declaration(const DeclarationInput& in) {
    std::vector<std::string> out;
    out.push_back("                   DICHIARAZIONE TEMPORANEAMENTE SOSTITUTIVA");
    out.push_back("(Art. 3 della Legge 4 gennaio 1968 n. 15 - art. 2 del D.P.R. 25 gennaio 1944 ");
    out.push_back("n.130 e art.3 comma 1 legge 15 maggio 1997 n.127. legge 16 giugno 1998 n.191)");
    out.push_back("                        NON SOGGETTA AD  AUTENTICAZIONE");
    out.emplace_back();
    out.emplace_back();
    member_lines(out, in, "Il sottoscritto ");
    out.push_back("ai sensi ed effetti dell'Art. 4 della Legge 4 gennaio 1968 n. 15,");
    out.emplace_back();
    out.push_back("                                D I C H I A R A");
    out.emplace_back();
    text_block(out, in.text);
    land_table(out, in, "UBICAZIONE DEI FONDI", 12, 13);
    // The land table left small pitch and tight lines behind; both are undone before the second
    // text, which is meant to read like the first.
    out.push_back(esc({"(s3T", "(s0S", "(s0P", "(s10H", "&l8C"}));
    out.emplace_back();
    out.emplace_back();
    text_block(out, in.second_text);
    finish_with_form_feed(out);
    return out;
}

std::vector<std::string> registration_request(const DeclarationInput& in) {
    std::vector<std::string> out;
    company_heading(out, in.company, true);
    // Ends the italic of the company heading, so the title and what follows are upright.
    out.push_back(esc({"(s0S"}) + "                        RICHIESTA DI ISCRIZIONE");
    out.emplace_back();
    out.emplace_back();
    member_lines(out, in, "Il sottoscritto ");
    out.push_back("ai sensi ed effetti dell'Art. 4 della Legge 4 gennaio 1968 n. 15,");
    out.emplace_back();
    // The registration the party archive keeps for the member.
    out.push_back("N. Iscrizione : " + p(trim(in.extra.registration_number)));
    out.push_back("del           : " + framework::DATBAR(in.extra.registration_date));
    out.emplace_back();
    out.push_back("                                  C H I E D E");
    out.emplace_back();
    text_block(out, in.text);
    out.emplace_back();
    land_table(out, in, "DATI CATASTALI", 11, 12);
    // Only the line height is restored. The small pitch of the table stays on for the signature
    // lines, which are too long for a page at ten to the inch; finish_with_form_feed() brings the
    // normal pitch back.
    out.push_back(esc({"&l8C"}));
    out.push_back("____________________, li _________________                                                        "
                  "            Con Osservanza");
    out.push_back("                                                                                                     "
                  "  _____________________________");
    finish_with_form_feed(out);
    return out;
}

}  // namespace qira::divevoz
