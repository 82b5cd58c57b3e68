/*
 * Builds the legends once, each from pairs of key number and label, with optional texts after
 * them. A label only informs: the key works where an entry step tests the exit code of the same
 * number, so the two must change together. F5 in half_amount, for example, is the exit code 5 that
 * CALRA tests.
 */
#include "programs/docdesk/function_bars.h"

namespace qira::documents {

// Labels are shortened to ten characters or fewer.
FunctionBars document_function_bars() {
    FunctionBars b;
    b.selection = function_tags(
        {{3, "Modif Data"}, {4, "Stampa Fat"}, {7, "Ric Saldi"}, {8, "Ric Cli"}, {9, "Ricerca"}}, "Pag");
    b.party = function_tags({{2, "Fornitore"}, {5, "Clienti"}, {7, "Ric CodFis"}, {8, "Ric Nome"},
                             {9, "Ric CodAlt"}});
    // Shown by steps without keys of their own, so that the labels of the step before do not stay
    // on screen.
    b.empty = function_tags({});
    b.lines = function_tags({{2, "Annul Riga"}, {3, "Inser Riga"}, {4, "Arrotondam"}, {5, "-Quantita'"},
                             {7, "Ric Assemb"}, {8, "Qta' Cist"}, {9, "Fine Docum"}},
                            "Pag", "Rig", "* Quantita'");
    // The two empty arguments hold the places that `lines` fills with "Pag" and "Rig", so the note
    // arrives as the fourth.
    b.vat = function_tags({{9, "No IVA"}}, {}, {}, "100+Al=scorporo es.122 (22%)");
    b.confirm = function_tags({}, {}, {}, "INVIO Selezione");
    b.article = function_tags({{2, "Acq Client"}, {3, "Ric Barre"}, {4, "Articoli"}, {5, "Commento"},
                               {6, "Ric Fornit"}, {7, "Ric Alter2"}, {8, "Ric Des '"}, {9, "Ric Alt *"}});
    b.document = function_tags({{1, "Righe Doc"}, {2, "Stampa Doc"}, {3, "Annull Doc"}, {4, "Trasforma"},
                                {5, "Vis Fat"}, {7, "ImportaDoc"}, {9, "Tipo Doc"}},
                               "Pag");
    b.price = function_tags({{5, "divisione"}, {8, "Calcolo %"}, {9, "Listini"}});
    b.free_goods = function_tags({}, {}, {}, "99 cessione gratuita");
    b.register_codes = function_tags({{2, "Committent"}, {8, "Caus Vecch"}, {9, "Caus Nuove"}});
    b.footer = function_tags({{1, "Par Stampa"}, {2, "Dat Accomp"}, {3, "Pagamento"}, {4, "Arrotondam"},
                              {9, "Ultimo XML"}});
    b.lots = function_tags({{9, "Lotti"}});
    b.tank = function_tags({{8, "Qta' Cist"}, {9, "Ricerca"}});
    b.invoiced_mark = function_tags({{9, "Togli X"}});
    b.search = function_tags({{9, "Ricerca"}});
    b.party_search = function_tags({{7, "Ric CodFis"}, {8, "Ric Nome"}, {9, "Ric CodAlt"}});
    b.number = function_tags({{2, "Mod Indice"}, {4, "Passaporto"}, {5, "Scar Compo"}, {9, "campo fa"}});
    // This bar and the next differ from `number` only by key 3. r505 picks this one for a linked
    // company from 1 to 998, the next for 999 and `number` otherwise.
    b.number_producers = function_tags(
        {{2, "Mod Indice"}, {3, "Fattura>OP"}, {4, "Passaporto"}, {5, "Scar Compo"}, {9, "campo fa"}});
    b.number_company = function_tags(
        {{2, "Mod Indice"}, {3, "Fattura>AZ"}, {4, "Passaporto"}, {5, "Scar Compo"}, {9, "campo fa"}});
    b.ddt_reference = function_tags({{2, "~ddt"}, {3, "-ddt"}, {9, "Note"}}, {}, {}, "*testo = CAUSALE");
    b.half_amount = function_tags({{5, "importo/2"}});
    b.table = function_tags({{9, "Tabella"}});
    return b;
}

}  // namespace qira::documents
