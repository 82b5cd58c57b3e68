// The origins of olives and oil: the macro-areas, the specific origins and
// the protected designations. Two designations keep the Windows-1252
// apostrophe (byte 0x92) that the stored texts hold.
#include "reflists/rows.h"

#include <array>
#include <string_view>

#include "reflists/row_text.h"

namespace qira::reflists {

namespace {

// One macro-area. Its place in the array gives its number, index + 1, and a code of at most four
// characters keeps a blank after it in the five-character column.
struct MacroArea {
    std::string_view code;
    std::string_view text;
};

// The order is part of the data: callers get a row index back, so moving an entry changes its
// number. The size is written out, so a dropped entry would still compile and leave a last row
// without code or text. Number and code take 8 of the 89 characters of a list row, which leaves 81
// for the text; the MXX text uses all of them.
constexpr std::array<MacroArea, 14> kMacroAreas{{
    {"ITA", "Italia"},
    {"PUE", "Paese dell'Unione europea"},
    {"UE", "Unione europea"},
    {"EXT", "Paese extra Unione europea"},
    {"MXUE", "Miscela di oli di oliva originari dell'Unione europea"},
    {"CUE", "Combinazione Stati dell'Unione europea/o regione dell'Unione europea"},
    {"MXN", "Miscela di oli di oliva non originari dell'Unione europea"},
    {"CEX", "Combinazione Stati non dell'Unione europea/o regione extra Unione"},
    {"MXX", "Miscela di oli di oliva originari dell'Unione europea e non originari dell'Unione"},
    {"CCE", "Combinazione Stati extra UE e UE/ combinazione di Regioni extra UE e UE"},
    {"OSP", "Olio (extra) vergine ott nell'Unione (o Stato membro) da olive racc nell'Unione"},
    {"DOP", "DOP/IGP (Italia)"},
    {"ADD", "Olio/olive atto a divenire DOP/IGP (Italia)"},
    {"DOE", "DOP/IGP (Estero)"},
}};

// The reminder window shows row 11 with its full text.
constexpr std::string_view kMacroArea11Reminder =
    "Olio (extra) vergine ott nell'Unione (o Stato membro) da olive racc nell'Unione (o Stato "
    "membro o paese terzo)";

// One specific origin; a code of up to three letters leaves a blank before the name in its
// four-character column.
struct SpecificOrigin {
    std::string_view code;
    std::string_view name;
};

// These take rows 1 to 23 and the designations follow, so one more origin here would move each
// designation's number up by one. It would also need a taller XOSPE window, which has just 23
// lines inside its frame.
constexpr std::array<SpecificOrigin, 23> kSpecificOrigins{{
    {"I", "Italia"},
    {"E", "Spagna"},
    {"GR", "Grecia"},
    {"P", "Portogallo"},
    {"F", "Francia"},
    {"M", "Malta"},
    {"CY", "Cipro"},
    {"IBE", "Penisola Iberica"},
    {"TN", "Tunisia"},
    {"MA", "Marocco"},
    {"TR", "Turchia"},
    {"ET", "Egitto"},
    {"SYR", "Siria"},
    {"LAR", "Libia"},
    {"RL", "Libano"},
    {"HKJ", "Giordania"},
    {"DZ", "Algeria"},
    {"PS", "Palestina"},
    {"IL", "Israele"},
    {"RCH", "Cile"},
    {"RA", "Argentina"},
    {"AUS", "Australia"},
    {"ALT", "Altro"},
}};

// Numbered on from the specific origins: the first is 24.
constexpr std::array<std::string_view, 88> kDesignations{{
    "Alto Crotonese",
    "Aprutino pescarese",
    "Brisighella",
    "Bruzio",
    "Bruzio - Fascia Prepollinica",
    "Bruzio - Valle Crati",
    "Bruzio - Colline Joniche Presilane",
    "Bruzio - Sibaritide",
    "Canino",
    "Cartoceto",
    "Chianti classico",
    "Cilento",
    "Collina di Brindisi",
    "Irpinia - Colline dell'Ufita",
    "Colline di Romagna",
    "Colline Pontine",
    "Colline Salernitane",
    "Colline Teatine",
    "Colline Teatine - Frentano",
    "Colline Teatine - Vastese",
    "Dauno",
    "Dauno - Alto Tavoliere",
    "Dauno - Basso Tavoliere",
    "Dauno - Gargano",
    "Dauno - SubAppennino",
    "Garda",
    "Garda - Bresciano",
    "Garda - Orientale",
    "Garda - Trentino",
    "La Bella della Daunia",
    "Laghi Lombardi",
    "Laghi Lombardi - Sebino",
    "Laghi Lombardi - Lario",
    "Lametia",
    "Lucca",
    "Molise",
    "Monte Etna",
    "Monti Iblei",
    "Monti Iblei - Monte Lauro",
    "Monti Iblei - Val d\x92" "Anapo",
    "Monti Iblei - Val Tellaro",
    "Monti Iblei - Frigintini",
    "Monti Iblei - Gulfi",
    "Monti Iblei - Valle dell\x92Irminio",
    "Monti Iblei - Calatino",
    "Monti Iblei - Trigona-Pancali",
    "Nocellara del Belice",
    "Penisola Sorrentina",
    "Pretuziano delle Colline Teramane",
    "Riviera Ligure",
    "Riviera Ligure - Riviera dei Fiori",
    "Riviera Ligure - Riviera del Ponente",
    "Riviera Ligure - Savonese",
    "Riviera Ligure - Riviera di Levante",
    "Sabina",
    "Sardegna",
    "Seggiano",
    "Tergeste",
    "Terre Aurunche",
    "Terre di Bari",
    "Terre di Bari - Castel del Monte",
    "Terre di Bari - Bitonto",
    "Terre di Bari -Murgia dei Trulli e delle Grotte",
    "Terre d'Otranto",
    "Terre Siena",
    "Terre Tarentine",
    "Toscano",
    "Toscano - Seggiano",
    "Toscano - Colline Lucchesi",
    "Toscano - Colline della Lunigiana",
    "Toscano - Colline di Arezzo",
    "Toscano - Colline Senesi",
    "Toscano - Colline di Firenze",
    "Toscano - Montalbano",
    "Toscano - Monti Pisani",
    "Tuscia",
    "Umbria",
    "Umbria - Colli Assisi-Spoleto",
    "Umbria - Colli Martani",
    "Umbria - Colli Amerini",
    "Umbria - Colli del Trasimeno",
    "Umbria - Colli Orvietani",
    "Val di Mazara",
    "Valdemone",
    "Valle del Belice",
    "Valli Trapanesi",
    "Veneto-Valpolicella-Euganei e Berici-Veneto del Grappa",
    "Vulture",
}};

// Eight characters of number and code columns plus the 54 of the longest designation, the Veneto
// one. pad_right does not cut, so a longer name would make its row wider than the rest. Widths
// count bytes, and the 0x92 apostrophe is a single byte.
constexpr std::size_t kSpecificRowWidth = 62;

// The list and the reminder pass their own form of the number and their own text; only the code
// comes from the table. "01", index 0 and "Italia" give "01 ITA  Italia". The index is not checked
// and must be below 14.
std::string macro_area_row(std::string number, std::size_t index, std::string_view text) {
    return pad_right(number, 3) + pad_right(kMacroAreas[index].code, 5) + std::string(text);
}

// Index 7 gives "8   IBE Penisola Iberica". The list pads this result to its row width, while the
// reminder takes it as it is.
std::string specific_origin_row(std::size_t index) {
    return pad_right(std::to_string(index + 1), 4) + pad_right(kSpecificOrigins[index].code, 4) +
           std::string(kSpecificOrigins[index].name);
}

}  // namespace

std::vector<std::string> macro_area_rows() {
    // The vector starts with one empty string as slot 0, so that row n sits at index n.
    std::vector<std::string> rows(1);
    for (std::size_t i = 0; i < kMacroAreas.size(); ++i) {
        // Indexes 0 to 8 get a leading zero, 01 to 09; index 9 already gives the two digits of 10.
        const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
        rows.push_back(pad_right(macro_area_row(number, i, kMacroAreas[i].text), 89));
    }
    return rows;
}

// With its full text row 11 has 118 characters, exactly the columns 2 to 119 inside the XORIG
// window.
std::vector<std::string> macro_area_reminder_rows() {
    std::vector<std::string> rows(1);
    // Index 10 is row 11, the OSP entry. The choice goes by position, so an entry inserted before
    // it would put the long text beside the wrong code.
    for (std::size_t i = 0; i < kMacroAreas.size(); ++i)
        rows.push_back(macro_area_row(std::to_string(i + 1), i,
                                      i == 10 ? kMacroArea11Reminder : kMacroAreas[i].text));
    return rows;
}

std::vector<std::string> specific_origin_rows() {
    std::vector<std::string> rows(1);
    for (std::size_t i = 0; i < kSpecificOrigins.size(); ++i)
        rows.push_back(pad_right(specific_origin_row(i), kSpecificRowWidth));
    // rows.size() counts slot 0 and the rows added so far, so it is the number of the row about to
    // be added: 24 for the first designation, 111 for the last. The dash with three blanks fills
    // the code column, as in "24  -   Alto Crotonese".
    for (std::size_t i = 0; i < kDesignations.size(); ++i)
        rows.push_back(pad_right(pad_right(std::to_string(rows.size()), 4) + "-   " +
                                     std::string(kDesignations[i]),
                                 kSpecificRowWidth));
    return rows;
}

// Leaves the designations out, so numbers 24 to 111 do not appear in the reminder.
std::vector<std::string> specific_origin_reminder_rows() {
    std::vector<std::string> rows(1);
    for (std::size_t i = 0; i < kSpecificOrigins.size(); ++i) rows.push_back(specific_origin_row(i));
    return rows;
}

}  // namespace qira::reflists
