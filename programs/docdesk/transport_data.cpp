// DAAC: the transport data of the print dialog (F2). The date and time stay
// in memory for the program run as soon as each is confirmed; the texts of
// PARFATAC are written only when the walk reaches its end.
#include "programs/docdesk/docdesk.h"
#include "programs/docdesk/field_walk.h"
#include "programs/docdesk/print_dialog.h"

#include <cctype>
#include <ctime>

#include "archives/record.h"
#include "framework/dates.h"

namespace qira::documents {

namespace {

// HH:MM with hours 0 to 23 and minutes 0 to 59; "HHMM" is taken as well.
bool transport_time(std::string& typed) {
    std::string t = archives::trim(typed);
    if (t.empty()) {
        typed.clear();
        return true;
    }
    // "0930" becomes "09:30". A four-character "9:30" becomes "9::30" and fails the digit test, so
    // a one-digit hour needs its leading zero.
    if (t.size() == 4) t = t.substr(0, 2) + ":" + t.substr(2);
    if (t.size() != 5 || t[2] != ':') return false;
    for (int k : {0, 1, 3, 4})
        if (!std::isdigit(static_cast<unsigned char>(t[static_cast<size_t>(k)]))) return false;
    // The digit test comes first because stoi throws on text that is not a number.
    const int hours = std::stoi(t.substr(0, 2)), minutes = std::stoi(t.substr(3));
    if (hours > 23 || minutes > 59) return false;
    typed = t;
    return true;
}

std::string time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[6];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
}

}  // namespace

// Builds one list of steps, the date, the time and eight texts, and hands it to walk_fields. Date
// and time point straight into s_, while the texts point into a local draft, which is what lets an
// abandoned walk drop them.
void PrintDialog::DAAC() {
    desk_.trace.enter("DAAC");
    archives::Parfatac draft = s_.transport;
    std::vector<WalkStep> steps;

    WalkStep date;
    date.row = 13;
    date.column = 87;
    date.width = 6;
    date.value = &s_.transport_date;
    // The date is typed as six digits from column 87 but shown by DATBAR over eight cells from 86,
    // so the wider form is wiped before editing.
    date.before = [this] { desk_.show(13, 86, std::string(8, ' '), 1, 11); };
    date.f9 = [this](std::string& field) { field = desk_.state_.intfat.doc_date; };
    date.accept = [this](std::string& typed) {
        typed = archives::trim(typed);
        return framework::r21000(typed) == 0;
    };
    date.done = [this](const std::string& taken) {
        desk_.show(13, 86, taken.empty() ? std::string(8, ' ') : framework::DATBAR(taken), 1, 11);
    };
    steps.push_back(date);

    WalkStep time;
    time.row = 13;
    time.column = 104;
    time.width = -5;
    time.value = &s_.transport_time;
    time.back = 0;
    time.f9 = [](std::string& field) { field = time_now(); };
    time.accept = transport_time;
    steps.push_back(time);

    const std::pair<int, std::string*> texts[] = {
        {15, &draft.carriage},         {17, &draft.packing},         {19, &draft.transport_by},
        {21, &draft.goods_appearance}, {23, &draft.transport_reason}, {26, &draft.carrier_line1},
        {27, &draft.carrier_line2},    {28, &draft.carrier_line3},
    };
    for (const auto& [row, field] : texts) {
        WalkStep s;
        s.row = row;
        s.column = 79;
        s.width = -30;
        s.value = field;
        // Each text goes back to the step before it: two steps exist when the first text is built,
        // so its back is 1, the time.
        s.back = static_cast<int>(steps.size()) - 1;
        if (steps.size() == 2) s.before = [this] { desk_.show_bar(desk_.state_.bars.empty); };
        steps.push_back(s);
    }
    if (!walk_fields(steps, 0, walk_io())) return;

    // DA60: a carrier named by a letter travels as "Vettore".
    if (archives::trim(draft.carrier_line1).empty()) draft.carrier_line1 = " ";
    // 64 is the code just below 'A', so a carrier starting with a digit or a space leaves
    // transport_by as typed. The cast keeps bytes above 127 from turning negative.
    if (static_cast<unsigned char>(draft.carrier_line1[0]) > 64) draft.transport_by = archives::fit("Vettore", 30);
    try {
        desk_.write_record_1(archives::Parfatac_slot, draft, archives::W_32);
        // Read back after the write, so s_.transport holds the texts as stored; when the write
        // throws, it keeps the earlier ones.
        desk_.read_record_1(archives::Parfatac_slot, s_.transport, archives::L_32);
    } catch (const archives::DataFileError& e) {
        desk_.notice("ERRORE DI SCRITTURA", std::string("Dati di trasporto non salvati: ") + e.what());
    }
}

}  // namespace qira::documents
