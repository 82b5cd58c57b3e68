/*
 * Turns note records into figures and finished lines of text, without reading files or touching
 * the screen. One function works out a single line, and both the printed card and the totals list
 * go through it, so they cannot disagree on a line's VAT. The printed card gathers its sums over
 * one party, while the list adds up each party and then all of them, picking out the paid part by
 * the second mark. Nothing is remembered between calls: the caller reads the records first and
 * passes them in line order, since the card numbers them by position.
 */
#include "programs/partydesk/notes_card.h"

#include "archives/record.h"
#include "framework/numbers.h"

namespace qira::partydesk {

namespace {

std::string money(float value) { return framework::format_mask("###,###.##", value); }

const char* const kRule = "  +------------------------------+-----------+--+----------+-----------+-+-+-+";

}  // namespace

NoteLine note_line(const archives::PartyNote& note) {
    NoteLine line;
    line.amount = note.note_amount.value;
    line.rate = note.note_vat_rate.value;
    // An amount of 150 at rate 4 gives 600 / 100 = 6 of VAT and a total of 156. The result is not
    // rounded here; only the print masks shorten it.
    line.vat = line.rate > 0 ? line.rate * line.amount / 100.0f : 0.0f;
    line.total = line.amount + line.vat;
    return line;
}

void clear_note(archives::PartyNote& note) {
    note.note_text.clear();
    note.note_amount = {};
    note.note_vat_rate = {};
    note.note_flag1.clear();
    note.note_flag2.clear();
    note.note_flag3.clear();
}

std::vector<std::string> note_print_lines(const archives::Party& party, const std::vector<archives::PartyNote>& notes) {
    // NUL bytes in stored fields become blanks before they are joined or fitted, so they do not
    // end up in the print.
    const auto text = [](const std::string& t) { return archives::nul_to_blank(t); };
    std::vector<std::string> lines{
        "   " + text(party.party_name),
        "   " + text(party.party_name2),
        "   " + text(party.party_address),
        "   " + text(party.party_cap) + " " + text(party.party_town),
        "   " + archives::trim_right(text(party.party_vat_no) + text(party.party_vat_second)),
        kRule,
        "  |Note                          | Importo   |Al| I        | Totale    |F|P| | ",
        kRule,
    };
    NoteSums sums;
    for (size_t i = 0; i < notes.size(); ++i) {
        const archives::PartyNote& n = notes[i];
        const NoteLine line = note_line(n);
        sums.add(line);
        lines.push_back(framework::format_mask("##", static_cast<int>(i + 1)) + "|" +
                        archives::fit(text(n.note_text), 30) + "| " + money(line.amount) + "|" +
                        framework::format_mask("##", line.rate) + "|" + money(line.vat) + "| " +
                        money(line.total) + "|" + archives::fit(n.note_flag1, 1) + "|" +
                        archives::fit(n.note_flag2, 1) + "|" + archives::fit(n.note_flag3, 1) + "|");
        lines.push_back(kRule);
    }
    lines.push_back("   TOTALE.......................   " + money(sums.amount) + "    " + money(sums.vat) + "  " +
                    money(sums.total));
    return lines;
}

std::string note_totals_text(const std::vector<NoteTotalsRow>& rows) {
    // The frame is drawn with code page 437 bytes, so the text must be converted before a UTF-8
    // program shows it, as TOTNO does.
    const std::string bar = "\xB3";
    const std::string h11(11, '\xC4');
    std::string out = "\xDA" + std::string(40, '\xC4') + "\xC2" + h11 + "\xC2" + h11 + "\xC2" + h11 + "\xBF\r\n" +
                      bar + "Cliente                                 " + bar + " Totale    " + bar + " Pagato    " +
                      bar + " Resto     " + bar + "\r\n" + "\xC3" + std::string(40, '\xC4') + "\xC5" + h11 + "\xC5" +
                      h11 + "\xC5" + h11 + "\xB4\r\n";
    float all = 0, all_paid = 0;
    for (const NoteTotalsRow& row : rows) {
        float total = 0, paid = 0;
        for (const archives::PartyNote& n : row.notes) {
            const NoteLine line = note_line(n);
            total += line.total;
            // Lines of 122 marked "X" and 61 unmarked give a total of 183, 122 paid and 61 left.
            // Any other mark, "N" included, counts as unpaid.
            if (archives::trim(n.note_flag2) == "X") paid += line.total;
        }
        all += total;
        all_paid += paid;
        // The name is fitted to 40 characters, the width of the first column in the frame, so the
        // figures stay in line.
        out += bar + archives::fit(archives::nul_to_blank(row.name), 40) + bar + " " + money(total) + bar + " " +
               money(paid) + bar + " " + money(total - paid) + bar + "\r\n";
    }
    out += "\xC0" + std::string(40, '\xC4') + "\xC1" + h11 + "\xC1" + h11 + "\xC1" + h11 + "\xD9\r\n";
    out += "TOTALE...................................  " + money(all) + "  " + money(all_paid) + "  " +
           money(all - all_paid) + "\r\n";
    return out;
}

}  // namespace qira::partydesk
