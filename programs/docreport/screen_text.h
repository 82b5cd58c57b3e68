// The fixed texts of docreport's screens; "\xFA" is the console's input dot.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qira::docreport {

inline std::string dots(size_t n) { return std::string(n, '\xFA'); }

inline const std::string kDateMask = dots(2) + "/" + dots(2) + "/" + dots(2);

// Each row is a screen row paired with its text. The part before the first field is 25 characters,
// so text starting at column 3 puts the field at 28, where the selection edits it; on row 5, 3 +
// 25 + 8 + 31 gives column 67 for the output letter. Changing a label's length means moving its
// field too.
inline std::vector<std::pair<int, std::string>> selection_labels() {
    const std::string party = dots(5) + " " + dots(40);
    return {
        {4, "Dalla data   [gg/mm/aa]: " + kDateMask},
        {5, " Alla data   [gg/mm/aa]: " + kDateMask + "     Stampa/Csv/Excel [S/C/E]: " + dots(1)},
        {7, "Clienti-Fornitori [C/F]: " + dots(1)},
        {9, ".............[0= Tutti]: " + party},
        {11, "Destinatario [0= Tutti]: " + party},
        {13, "Zona                   : " + dots(5)},
        {15, "Tipo Pagamento         : " + party},
        {17, "Stampa Quantita'  [S/N]: " + dots(1)},
        {19, "Fat/Ddt/Co/Pre/Buo/Tut : " + dots(1)},
        {21, "Suffisso Documenti     : " + dots(5)},
        {23, "Ordinato x CodAlt [S/N]: " + dots(1)},
    };
}

// Texts are padded to 71, the width of a party row (25 + 5 + 1 + 40), so that they cover a
// selection row drawn before; the blank rows 11 and 13 do the same.
inline std::vector<std::pair<int, std::string>> exchange_labels() {
    const auto padded = [](std::string text) {
        text.resize(71, ' ');
        return text;
    };
    return {
        {4, "Dalla data   [gg/mm/aa]: " + kDateMask},
        {5, " Alla data   [gg/mm/aa]: " + kDateMask},
        {7, padded("GENERAZIONE FILCONAD")},
        {9, padded("I files:  RICEZFT.TXT   e   FILCONAD.TXT")},
        {10, padded("vengono generati nella cartella  C:\\1OLV")},
        {11, std::string(71, ' ')},
        {13, std::string(71, ' ')},
        {15, "Cliente................: " + dots(5) + " " + dots(40)},
        {17, "Creazione Filconad[S/N]: " + dots(1)},
    };
}

}  // namespace qira::docreport
