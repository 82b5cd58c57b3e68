// The registry operation codes with their kind of movement and description,
// in the order the list shows them, under three group headings.
#include "reflists/rows.h"

#include <array>
#include <string_view>

#include "reflists/row_text.h"

namespace qira::reflists {

namespace {

// One entry of the table, from which operation_code_rows() builds the text shown and
// operation_codes() takes the bare code. The views point at string literals, which live as long as
// the program, so the table owns no text and can be constexpr.
struct OperationRow {
    // The longest codes, such as T0A and TPR, have three characters. That is the width
    // operation_codes() pads to, and it leaves one blank in the four-character column of the list.
    std::string_view code;         // empty for a group heading
    // The column is 23 characters wide. Longer titles, such as that of T6, come with an empty
    // description, since text behind them could not start at the common column.
    std::string_view kind;         // a heading's title; may run past its column
    std::string_view description;
    // False leaves out the filling up to kRowWidth, so the row ends with its own text. T32 is the
    // row that sets it.
    bool padded = true;            // one row has always been stored unpadded
};

// The order counts twice: it is the order of the list and it gives each code its index in
// operation_codes(), so a row inserted in the middle moves the numbers of those behind it. The
// size includes the three headings, which leaves 122 rows with a code. Too many rows do not
// compile, but missing ones would become default rows, whose empty code turns them into headings
// of dots alone.
constexpr std::array<OperationRow, 125> kOperationRows{{
    {"", "CODICI OPERAZIONE CONTO PROPRIO", ""},
    {"AP", "CARICO", "OLIVE proprie"},
    {"A1", "CARICO", "OLIVE da ditta Italiana"},
    {"A2", "CARICO", "OLIVE da ditta comunitaria"},
    {"A3", "CARICO", "OLIVE da ditta extracomunitaria"},
    {"A4", "CARICO", "OLIVE da ditta Italiana"},
    {"A5", "CARICO", "OLIVE da ditta comunitaria"},
    {"A6", "CARICO", "OLIVE da ditta extracomunitaria"},
    {"A7", "CARICO", "OLIVE provenienti da altro stabilimento della stessa impresa o di terzi"},
    {"A8", "RESO", "OLIVE da clienti"},
    {"A9", "SCARICO/VENDITA", "OLIVE a ditta italiana"},
    {"A10", "SCARICO/VENDITA", "OLIVE a ditta estera"},
    {"A11", "TRASFERIMENTO", "OLIVE verso deposito/stabilimento proprio"},
    {"A12", "SCARICO", "OLIVE per autoconsumo o non destinate alla produzione di olio"},
    {"A13", "PERDITE o CALI", "OLIVE"},
    {"A14", "SUPERI", "OLIVE"},
    {"A15", "RESO", "OLIVE al fornitore"},
    {"A16", "CAMBIO ORIGINE/QUALIFICA DELLE OLIVE", ""},
    {"B0", "SCARICO giornaliero", "OLIVE avviate alla molitura"},
    {"B1", "PRODUZIONE", "OLIO vergine classificato"},
    {"B2", "PRODUZIONE", "OLIO vergine in attesa di classificazione"},
    {"B3", "SCARICO", "OLIVE e PRODUZIONE olio vergine classificato/da classificare"},
    {"C0", "ACQUISTO/INTRODUZIONE", "OLIO da ditta italiana"},
    {"C1", "ACQUISTO/INTRODUZIONE", "OLIO da ditta comunitaria"},
    {"C2", "ACQUISTO/INTRODUZIONE", "OLIO da ditta extra comunitaria"},
    {"C3", "CARICO", "OLIO proveniente da lavorazione/deposito presso terzi"},
    {"C4", "CARICO", "OLIO da molenda"},
    {"C5", "CARICO", "OLIO proveniente da altro stabilimento o deposito della stessa impresa"},
    {"C7", "RESO", "OLIO sfuso da clienti"},
    {"C8", "RESO", "OLIO confezionato da clienti/consumatore finale"},
    {"C9", "CERTIFICAZIONE", "OLIO DOP/IGP"},
    {"C10", "CARICO", "OLIO lampante da recupero"},
    {"S0", "VENDITA", "OLIO al consumatore finale (totale settimanale per lotto)"},
    {"S1", "VENDITA/CESSIONE", "OLIO a ditta italiana"},
    {"S2", "VENDITA/CESSIONE", "OLIO a ditta comunitaria"},
    {"S3", "VENDITA/CESSIONE", "OLIO a ditta extracomunitaria"},
    {"S4", "SCARICO", "OLIO per trasferimento di prodotto verso altro stabilimento o deposito stessa impresa"},
    {"S5", "SCARICO", "OLIO per trasferimento di prodotto verso stabilimento o deposito di terzi"},
    {"S6", "CESSIONE IN OMAGGIO", "OLIO confezionato"},
    {"S7", "SCARICO", "OLIO destinato ad altri usi"},
    {"S8", "SCARICO", "OLIO per autoconsumo"},
    {"S9", "TRASFERIMENTO", "OLIO confezionato verso punti vendita aziendali"},
    {"S10", "SCARICO", "OLIO reso al fornitore"},
    {"SP", "PRDITE o CALI", "OLIO"},
    {"SS", "SUPERI", "OLIO"},
    {"L", "CONFEZIONAMENTO ed", "Etichettatura"},
    {"L1", "CONFEZIONAMENTO senza", "Etichettatura"},
    {"L2", "ETICHETTATURA", ""},
    {"M1", "MOVIMENTAZIONE INTERNA", "OLIO sfuso (senza cambio di origine nel recipiente di destinazione)"},
    {"M2", "MISCELAZIONE", "(cambio di origine olio)"},
    {"M3", "MISCELAZIONE", "per produzione di Olio di Oliva"},
    {"M4", "MISCELAZIONE", "per produzione di Olio di Deror"},
    {"F", "FILTRAZIONE", ""},
    {"N", "CAMBIO DESIGNAZIONE", "origine nello stesso recipiente di stoccaggio"},
    {"O0", "CLASSIFICAZIONE", "(attribuzione di categoria Extravergine o Vergine)"},
    {"O1", "CAMBIO CATEGORIA/QUALIFICA", ""},
    {"Q", "SEPARAZIONE", "Morchie"},
    {"X", "SVUOTAMENTO", "OLIO confezionato"},
    {"G1", "CARICO", "DEROR da ditta italiana"},
    {"G2", "CARICO", "DEROR da ditta estera"},
    {"G3", "SCARICO/VENDITA", "DEROR a ditta italiana"},
    {"G4", "SCARICO/VENDITA", "DEROR a ditta estera"},
    {"G5", "TRASFERIMENTO", "DEROR verso altro stabilimento proprio"},
    {"G6", "PERDITE o CALI", "DEROR"},
    {"G7", "SUPERI", "DEROR"},
    {"G8", "PRODUZIONE", "OLIO di deror greggio"},
    {"G9", "SCARICO", "DEROR non destinata alla produzione di olio"},
    {"R1", "PRODUZIONE", "OLIO di oliva raffinato"},
    {"R2", "PRODUZIONE", "OLIO di deror di oliva raffinato"},
    {"Z", "OPERAZIONE GENERICA", ""},
    {"PR", "SCARICO RESIDUO DA IMPIANTO DI RAFFINAZIONE", ""},
    {"", "CODICI OPERAZIONE CONTO TERZI", ""},
    {"T0A", "CARICO", "OLIVE e produzione olio con restituzione immediata"},
    {"T0B", "CARICO", "OLIVE e produzione olio stoccato presso il frantoio"},
    {"T1", "CARICO", "OLIVE"},
    {"T2", "SCARICO GIORNALIERO", "OLIVE"},
    {"T3", "PRODUZIONE", "OLIO con restituzione immediata"},
    {"T4", "PRODUZIONE", "OLIO con presa in carico dell'olio di terzi"},
    {"T5", "CARICO", "OLIO sfuso (nel caso di frantoio trattasi di olio non ottenuto nello stesso)"},
    {"T6", "SCARICO per restituzione OLIO sfuso", ""},
    {"T7", "SCARICO", "OLIO sfuso per lavorazioni diverse dal confezionamento"},
    {"T8", "CARICO", "OLIO confezionato"},
    {"T9", "RESTITUZIONE a TERZI", "OLIO confezionato"},
    {"T10", "CLASSIFICAZIONE", ""},
    {"T11", "CAMBIO", "Categoria/ Origine /Qualifica"},
    {"T12", "MOVIMENTAZIONE INTERNA", "OLIO sfuso"},
    {"T13", "SEPARAZIONE", "Morchie/fondami"},
    {"T14", "SCARICO/VENDITA", "OLIO per vendita effettuata per conto terzi"},
    {"T15", "CARICO/ACQUISTO", "OLIO per acquisto effettuato per conto terzi"},
    {"T16", "MOVIMENTAZIONE INTERNA", "OLIO sfuso (con cambio di origine nel recipiente di destinazione"},
    {"T17", "CARICO", "OLIVE provenienti da altro stabilimento della stessa impresa"},
    {"T18", "SCARICO/VENDITA", "OLIVE a ditta italiana"},
    {"T19", "SCARICO/VENDITA", "OLIVE a ditta estera"},
    {"T20", "TRASFERIMENTO", "OLIVE verso deposito/stabilimento proprio"},
    {"T21", "PERDITE o CALI", "OLIVE"},
    {"T22", "SUPERI", "OLIVE"},
    {"T23", "RESTITUZIONE", "OLIVE c/terzi"},
    {"T24", "", "OLIO di terzi che ha ottenuto la certificazione a DOP/IGP"},
    {"T25", "FILTRAZIONE", ""},
    {"T26", "MISCELAZIONE", "per produzione di Olio d'oliva"},
    {"T27", "MISCELAZIONE", "per produzione di Olio di deror di oliva"},
    {"T28", "SCARICO DI OLIO PER TRASFERIMENTO VERSO ALTRO STABILIMENTO O DEPOSITO DELLA STESSA IMPRESA", ""},
    {"T29", "CARICO/ACQUISTO", "OLIVE da ditta italiana"},
    {"T30", "CARICO/ACQUISTO", "OLIVE da ditta estera"},
    {"T31", "CARICO DI OLIO PROVENIENTE DA ALTRO STABILIMENTO O DEPOSITO DELLA STESSA IMPRESA", ""},
    {"T32", "CAMBIO ORIGINE/QUALIFICA DELLE OLIVE", "", false},
    {"TP", "PERDITA", "OLIO confezionato"},
    {"TL", "CONFEZIONAMENTO", "ed    Etichettatura"},
    {"TL1", "CONFEZIONAMENTO", "senza Etichettatura"},
    {"TL2", "ETICHETTATURA", ""},
    {"TG1", "CARICO", "DEROR da ditta italiana"},
    {"TG2", "CARICO", "DEROR da ditta estera"},
    {"TG3", "SCARICO/VENDITA", "DEROR a ditta italiana"},
    {"TG4", "SCARICO/VENDITA", "DEROR a ditta estera"},
    {"TG6", "PERDITE o CALI", "DEROR"},
    {"TG7", "SUPERI", "DEROR"},
    {"TG8", "PRODUZIONE", "OLIO di deror greggio"},
    {"TG9", "SCARICO", "DEROR non destinata alla produzione di olio"},
    {"TR1", "PRODUZIONE", "OLIO di oliva raffinato"},
    {"TR2", "PRODUZIONE", "OLIO di deror di oliva raffinato"},
    {"TPR", "SCARICO RESIDUO DA IMPIANTO DI RAFFINAZIONE (CONTO TERZI)", ""},
    {"", "CODICI OPERAZIONE DITTA SENZA STABILIMENTO/AUTOCISTERNE SENZA TRANSITO NELLO STABILIMENTO/DEPOSITO", ""},
    {"CX", "ACQUISTO/CARICO", "OLIO"},
    {"SX", "VENDITA/SCARICO", "OLIO"},
    {"CS", "ACQUISTO/CARICO e VENDITA/SCARICO OLIO", ""},
}};

// Must not be less than the longest heading, now 98 characters, because the heading's length is
// subtracted from it as an unsigned number.
constexpr std::size_t kRowWidth = 116;

}  // namespace

// Builds one text per table row behind an empty entry 0, so the list is numbered from 1 and has
// 126 entries. The headings take numbers too: AP, the second row of the table, is entry 2.
std::vector<std::string> operation_code_rows() {
    std::vector<std::string> rows(1);
    for (const OperationRow& r : kOperationRows) {
        // The empty code alone marks a heading. T24 has an empty kind but a code, so it goes
        // through the column layout below.
        if (r.code.empty()) {
            // The dots come first and the title ends the row: the first heading has 31 characters
            // and gets 85 dots, the last has 98 and gets 18.
            rows.push_back(std::string(kRowWidth - r.kind.size(), '.') + std::string(r.kind));
            continue;
        }
        // A description starts after 4 + 23 = 27 characters. For AP that is the code with two
        // blanks, CARICO with seventeen, then OLIVE proprie, 40 characters before the final
        // padding.
        std::string row = pad_right(r.code, 4) + pad_right(r.kind, 23) + std::string(r.description);
        rows.push_back(r.padded ? pad_right(row, kRowWidth) : row);
    }
    return rows;
}

// Gives the codes alone, numbered from 1 in table order with the headings left out. These are not
// the entry numbers of operation_code_rows(): AP is code 1 but entry 2, T0A code 71 but entry 73,
// CX code 120 but entry 123, because one, two and three headings stand before them.
std::array<std::string, 126> operation_codes() {
    // Sized for the whole table plus place 0. The codes end with CS at place 122, so place 0 and
    // places 123 to 125 stay empty strings, which a search through the array has to expect.
    std::array<std::string, 126> codes;
    std::size_t index = 1;
    // The index moves on only when a code is stored, which closes the gaps at the headings. Codes
    // are padded to three characters, so L is stored with two blanks, and a value compared with it
    // needs the same padding.
    for (const OperationRow& r : kOperationRows)
        if (!r.code.empty()) codes[index++] = pad_right(r.code, 3);
    return codes;
}

}  // namespace qira::reflists
