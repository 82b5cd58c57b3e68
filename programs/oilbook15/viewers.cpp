// The viewers of the upload work files (DATTEL, DATANA) and the copy of
// each into C:\TELE under the name of its last definitive send.
#include "archives/catalogue.h"
#include "archives/layouts.h"
#include "archives/record.h"
#include "oilregister/send_copy.h"
#include "oilregister/upload_records.h"
#include "platform/paths/paths.h"
#include "programs/oilbook15/oilbook15.h"

namespace qira::oilbook15 {

namespace {

// Builds the two viewers of the upload work files by filling an UploadFileView and handing it to
// view_upload_file. Each description gives the file name, the record layout, the captions, a check
// of the raw record bytes and the screen positions. Both viewers read the send state to show a
// name, and both bind copy_as_last_send as their copy action, which reads the state again when it
// runs. The helper here brings the movement captions to one width of 38 characters, so that the
// literals need no trailing blanks.
std::vector<std::string> padded(std::initializer_list<const char*> captions) {
    std::vector<std::string> out;
    for (const char* c : captions) out.push_back(archives::fit(c, 38));
    return out;
}

}  // namespace

// F9 of a viewer: the work file under the name of the last definitive send
// of its kind, never over a file already there.
std::string OilBook15::copy_as_last_send(oilregister::SendKind kind, const std::string& work_name) {
    // Read when the copy is asked for, not taken from the name the viewer worked out when it
    // opened.
    const oilregister::SendState s = oilregister::read_send_state(archive, shared_numbers());
    const bool movements = kind == oilregister::SendKind::movements;
    const long number = movements ? s.movements_number : s.subjects_number;
    // A reference into s, which lives until the return. The number and the date must come from the
    // same kind of send, or the copy would bear a name that no send had.
    const std::string& date = movements ? s.movements_date : s.subjects_date;
    // A name needs both parts: number 3 with a blank date is refused just like number 0. The
    // refusal goes back to the caller as text, in the same way as the result of the copy.
    if (number <= 0 || archives::trim(date).empty()) return "Nessun invio definitivo registrato: nessuna copia";
    const std::string name =
        oilregister::send_file_name(firm_cuaa(), date, number, movements ? "OPERREGI" : "ANAGFCTO");
    return oilregister::copy_to_send_folder(paths::resolve(work_name), oilregister::send_folder(), name);
}

void OilBook15::DATTEL() {
    oilregister::UploadFileView v;
    v.routine = "DATTEL";
    v.file_name = archives::file_name(archives::Tele_slot, archive.codes());
    // Kept as a pointer, not a copy. It must be set before the widths are filled below, because
    // they are read through it.
    v.layout = &archives::record_layout(archives::Tele_slot);
    // The captions follow the order of the layout's fields. They are numbered from 1 while the
    // vectors count from 0, so caption 29, the note, belongs to index 28.
    v.captions = padded({"1  CUAA Codice fiscale o partita IVA", "2  Identificativo stabilimento/deposit",
                         "3  Numero dell'operazione", "4  Data dell'operazione", "5  Numero documento giustificativo",
                         "6  Data documento giustificativo", "7  Codice operazione",
                         "8  Codice Identificativo For/Cli/Terz", "9  Codice Identificativo Committente",
                         "10 Quantitativo carico olive        kg", "11 Quantita' scarico olive          kg",
                         "12 Identificativo recipiente stoccagg", "13 Identificativo recipiente destinaz",
                         "14 Ident stabilimento prov/destin olio", "15 Descrizione categoria olio",
                         "16 Descriz categoria olio          FO *", "17 Descr origine olive/olio macroarea",
                         "18 Descr origine olive/olio specifica", "19 Descr origine olive/olio macroa FO *",
                         "20 Descr origine olive/olio specif FO *", "21 Quantita' carico deror           kg",
                         "22 Quantita' scarico deror          kg", "23 Quantita' carico  olio sfuso     kg",
                         "24 Quantita' scarico olio sfuso     kg", "25 Quantita' carico  olio confezion lt",
                         "26 Quantita' scarico olio confezion lt", "27 Quantita' perdite/cali di lavoro lt",
                         "28 Lotto di appartenenza dell'olio", "29 Descrizione note", "30 Flag lavoro per conto terzi",
                         "31 Flag prima spremitura a freddo", "32 Flag prima spremitura a freddo  FO *",
                         "33 Flag estratto a freddo", "34 Flag estratto a freddo          FO *", "35 Flag Biologico",
                         "36 Flag Biologico                  FO *", "37 Flag in conversione",
                         "38 Flag in conversione             FO *", "39 Flag non etichettato",
                         "40 Flag non etichettato            FO *", "41 Data e ora di raccolta delle olive",
                         "42 Data e ora di molitura delle olive", "43 Annata", "44 Serie collarini dal",
                         "45 Serie collarini al", "46 Capacita' confezionamento", "47 Data certificato",
                         "48 Numero certificato", "49 Tipo record inviato"});
    // The movement check wants a Record, so the viewed bytes are first copied into a string of its
    // own; the subject check in DATANA takes the bytes directly.
    v.check = [](std::string_view bytes) {
        return oilregister::check_movement_record(archives::Record(std::string(bytes)));
    };
    v.bottom = 50;
    v.first_row = 1;
    v.count_row = 7;
    v.count_column = 61;
    v.number_row = 7;
    v.number_column = 69;
    v.edit_in_place = true;
    // Top row, left column, bottom row, right column. The send name at 3,61 falls inside the first
    // box, the count at 7,61 and the number at 7,69 inside the second; move a box and its contents
    // together.
    v.boxes = {"2,60,4,120", "6,60,8,82"};
    // One width for each field in layout order. The list must be filled before index 28 is
    // overwritten, since that access is not range-checked.
    for (const archives::FieldLayout& f : v.layout->fields) v.shown_widths.push_back(f.width);
    v.shown_widths[28] = 80;  // the note: its first 80 characters
    const oilregister::SendState s = oilregister::read_send_state(archive, shared_numbers());
    v.send_name = oilregister::send_file_name(firm_cuaa(), s.movements_date, s.movements_number, "OPERREGI");
    v.send_name_row = 3;
    v.send_name_column = 61;
    v.key_texts = {{{5, 100}, "F1 Modifica"}, {{6, 100}, "F2 Aggiungi"}, {{7, 100}, "F9 Copia in C:\\TELE"}};
    // The file name is captured by value, so the action does not refer back to v, the object that
    // holds it. It also keeps `this` and so must not outlive the program object.
    v.copy = [this, name = v.file_name] { return copy_as_last_send(oilregister::SendKind::movements, name); };
    view_upload_file(v);
}

void OilBook15::DATANA() {
    oilregister::UploadFileView v;
    v.routine = "DATANA";
    v.file_name = archives::file_name(archives::Anag_slot, archive.codes());
    v.layout = &archives::record_layout(archives::Anag_slot);
    v.captions = {"1      CUAA Impresa                    ", "2      Stato Ditta                     ",
                  "3      Codice Fiscale Soggetto         ", "4      Codice Soggetto                 ",
                  "5      Denominazione Soggetto          ", "6      Indirizzo Soggetto              ",
                  "7      Codice ISO Nazione              ", "8      Codice ISTAT provincia          ",
                  "9      Codice ISTAT comune             "};
    v.check = [](std::string_view bytes) { return oilregister::check_subject_record(bytes); };
    v.boxes = {"44,2,46,24", "44,30,46,115"};
    v.edit_in_place = true;
    const oilregister::SendState s = oilregister::read_send_state(archive, shared_numbers());
    // This viewer sets no key_texts, so the F9 hint travels with the displayed name. The hint
    // never reaches the copied file, whose name copy_as_last_send builds for itself.
    v.send_name = oilregister::send_file_name(firm_cuaa(), s.subjects_date, s.subjects_number, "ANAGFCTO") +
                  "      F9 Copia in C:\\TELE";
    v.send_name_row = 45;
    v.send_name_column = 31;
    v.copy = [this, name = v.file_name] { return copy_as_last_send(oilregister::SendKind::subjects, name); };
    view_upload_file(v);
}

}  // namespace qira::oilbook15
