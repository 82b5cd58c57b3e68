// The list readers: never-written records read as blanks, the delivery
// lists (every line as the unpacked record gives it, across runs of
// records, sorted and picked), the centres' and towns' lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "archives/archive.h"
#include "archives/layouts.h"
#include "archives/numtext.h"
#include "framework/list_core.h"
#include "framework/numbers.h"
#include "citrus/delivery_list.h"
#include "citrus/list_numbers.h"
#include "citrus/list_window.h"
#include "citrus/pick_rows.h"
#include "citrus/tests/odd_deliveries.h"
#include "testsupport/records.h"
#include "testsupport/scripted_console.h"

namespace qira::citrus {
namespace {

// Blank records must give texts as wide as their fields and numbers worth 0, since the lists also
// read records past the end of a file.
TEST(CitrusRecords, NeverWrittenRecordsReadAsBlanks) {
    archives::Movagr delivery;
    archives::L_302(archives::Record(archives::Movagr_length), delivery);
    EXPECT_EQ(delivery.receipt_number, std::string(5, ' '));
    EXPECT_EQ(delivery.grower.text, std::string(delivery.grower.text.size(), ' '));
    EXPECT_EQ(delivery.grower.value, 0);
    archives::Ceracc centre;
    archives::L_311(archives::Record(archives::Ceracc_length), centre);
    EXPECT_EQ(centre.name, std::string(40, ' '));
    EXPECT_EQ(centre.postal_code, "     ");
    archives::Desline line;
    archives::L_303(archives::Record(archives::Desline_length), line);
    EXPECT_EQ(line.line, std::string(76, ' '));
}

// Record k's line as the lists' rules give it: the delivery unpacked whole
// by L_302, its grower, product and crate type by theirs.
ListedDelivery unpacked(archives::Archive& a, long k) {
    ListedDelivery d;
    d.number = k;
    a.get(archives::Movagr_slot, k);
    archives::L_302(a.buffer(archives::Movagr_slot), d.fields);
    // A code that is 0, blank or negative points at no record, so the name stays empty. A positive
    // code without a record is still read, and yields blanks. The same rule holds for the product
    // and the crate type below.
    if (const long code = archives::whole(d.fields.grower.text); code > 0) {
        archives::Party grower;
        a.get(archives::Party_slot, code);
        archives::L_2(a.buffer(archives::Party_slot), grower);
        d.grower_name = grower.party_name;
        d.grower_alt_code = grower.party_alt_code;
    }
    if (const long code = archives::whole(d.fields.product.text); code > 0) {
        archives::Artico product;
        a.get(archives::Artico_slot, code);
        archives::L_6(a.buffer(archives::Artico_slot), product);
        d.product_description = product.art_description;
    }
    if (const long code = archives::whole(d.fields.crate_type.text); code > 0) {
        archives::Cestel crate;
        a.get(archives::Cestel_slot, code);
        archives::L_310(a.buffer(archives::Cestel_slot), crate);
        d.crate_kg = crate.crate_kg.value;
    }
    return d;
}

// Closing first makes the lists start from files opened afresh after the test's writes. The party
// type is set before Party_slot is opened, to the same 2 under which the growers were written.
void open_list_files(archives::Archive& a) {
    a.close_all();
    a.set_party_type(2);
    for (int slot : {archives::Party_slot, archives::Artico_slot, archives::Movagr_slot, archives::Cestel_slot})
        a.O(slot);
}

// The lists look at the records in place and write their numbers without
// format_mask: every line must still be the one the unpacked record gives,
// whatever the files hold, in every layout and for one grower's list.
TEST(DeliveryLists, EveryLineIsTheUnpackedRecordsLine) {
    // The expected lines come from unpacked, the slow and plain way through the L_ routines; the
    // lists' own quicker way must agree with it byte for byte.
    testsupport::RecordFolder folder("qira-citrus-odd", "24");
    testing::write_odd_season(folder);
    archives::Archive& a = folder.archive();
    open_list_files(a);
    const long count = testing::odd_delivery_count + 2;  // past the file's end: blank records
    // The keys 6 to 10 choose the layout of the line.
    for (int key = 6; key <= 10; ++key) {
        const std::vector<std::string> rows = delivery_rows(a, key, count);
        // Checked first, because the loop indexes the rows up to count.
        ASSERT_EQ(rows.size(), static_cast<size_t>(count));
        for (long k = 1; k <= count; ++k)
            ASSERT_EQ(rows[static_cast<size_t>(k - 1)], delivery_row(key, unpacked(a, k)))
                << "key " << key << ", " << k;
    }
    // Grower 7 is spelled in two ways in the files, 3 has NUL bytes before the digit, 0 and -3 are
    // no growers, and 501 and 12345 have no record. The comparison goes by the whole number read
    // from the text, so the spelling does not matter.
    for (long grower : {7L, 3L, 0L, -3L, 501L, 12345L}) {
        std::vector<std::string> expected;
        for (long k = 1; k <= count; ++k) {
            const ListedDelivery d = unpacked(a, k);
            // Layout 9 is the one a single grower's list uses.
            if (archives::whole(d.fields.grower.text) == grower) expected.push_back(delivery_row(9, d));
        }
        EXPECT_EQ(grower_delivery_rows(a, grower, count), expected) << grower;
    }
    // Grower 8 exists but has no delivery, so the list is empty and no blank line is given.
    EXPECT_TRUE(grower_delivery_rows(a, 8, count).empty());

    // Each list reads the growers again: the next one sees a new name.
    archives::Party renamed;
    renamed.party_name = "BIANCHI";
    folder.put(archives::Party_slot, 7, renamed, archives::W_2);
    const std::vector<std::string> rows = grower_delivery_rows(a, 7, count);
    // The name is the last column of this layout, 22 wide. It is enough that some line ends with
    // it, since cancelled deliveries show no name.
    EXPECT_NE(std::count_if(rows.begin(), rows.end(), [](const std::string& row) {
                  return row.ends_with(archives::fit("BIANCHI", 22));
              }),
              0);
    // A name kept from the earlier lists would show up here as PRODUTTORE 7.
    for (const std::string& row : rows) EXPECT_EQ(row.find("PRODUTTORE"), std::string::npos) << row;
}

TEST(DeliveryLists, TheWorkedExampleAndACancelledDelivery) {
    testsupport::RecordFolder folder("qira-citrus-example", "24");
    archives::Archive& a = folder.archive();
    a.set_party_type(2);
    archives::Party grower;
    grower.party_name = "ROSSI MARIO";
    folder.put(archives::Party_slot, 12, grower, archives::W_2);
    archives::Artico product;
    product.art_description = "ARANCE TAROCCO";
    folder.put(archives::Artico_slot, 3, product, archives::W_6);
    archives::Cestel crate;
    crate.crate_kg = archives::number_field(1.5f);
    folder.put(archives::Cestel_slot, 1, crate, archives::W_310);
    archives::Movagr d;
    d.grower = archives::number_field(12);
    d.delivery_type = archives::number_field(1);
    d.receipt_number = "41";
    d.receipt_date = "151024";
    d.crate_type = archives::number_field(1);
    d.product = archives::number_field(3);
    d.crates_delivered = archives::number_field(20);
    d.gross_kg = archives::number_field(1000);
    d.tare_kg = archives::number_field(50);
    d.waste_percent = archives::number_field(3);
    d.allowance_percent = archives::number_field(2);
    d.price_per_kg = archives::number_field(0.35f);
    d.vat_rate = archives::number_field(4);
    folder.put(archives::Movagr_slot, 1, d, archives::W_302);
    // The same delivery is stored a second time with type 0, so the two lines can differ just by
    // their number and by what the type changes.
    d.delivery_type = archives::number_field(0);
    folder.put(archives::Movagr_slot, 2, d, archives::W_302);
    open_list_files(a);

    const std::vector<std::string> by_value = delivery_rows(a, 6, 2);
    // Byte B3 is the vertical bar of code page 437. The literals are split after it because a hex
    // escape takes in the hex digits that follow: "\xB31" would be read as one escape.
    EXPECT_EQ(by_value[0],
              "    1\xB3" "1\xB3   3 ARANC\xB3   1000\xB3     50\xB3     30\xB3 3.00000      28\xB3 2.00000      18\xB3"
              "    874\xB3  305.90\xB3   12.24\xB3  318.14\xB3  12");
    // Cancelled: no name, no product, nothing valued.
    EXPECT_EQ(by_value[1],
              "    2\xB3" "0\xB3   3      \xB3   1000\xB3     50\xB3     30\xB3 3.00000      28\xB3 2.00000      18\xB3"
              "    874\xB3  305.90\xB3   12.24\xB3  318.14\xB3  12");
    // Between the receipt and the product stand 14 blanks: five for the empty DDT number, a space
    // and eight for its date.
    EXPECT_EQ(delivery_rows(a, 9, 1)[0],
              "    1\xB3" "1\xB3" "41    15/10/24\xB3              \xB3   3 ARANCE TAROCCO           \xB3"
              "    874 \xB3    318.14\xB3  12 ROSSI MARIO           ");
    // Layout 8 begins with the grower's name and code, which is what makes it a list by name.
    EXPECT_EQ(delivery_rows(a, 8, 1)[0].substr(0, 28), "ROSSI MARIO              12\xB3");
}

// The season's list writes a line only when it is drawn, and orders the
// deliveries itself: what it shows, in what order, with what window, and
// what it answers to every key must be what the pick list gives over the
// whole lines, whatever the files hold.
TEST(DeliveryLists, TheSeasonsListShowsWhatThePickListShowsOfTheLines) {
    // Two ways to the same screen are compared: pick_line over the finished rows, and
    // pick_delivery over a DeliveryList, which writes a line when it is drawn. The rows serve as
    // the reference for order, numbers, widths and answers.
    testsupport::RecordFolder folder("qira-citrus-shown", "24");
    testing::write_odd_season(folder);
    archives::Archive& a = folder.archive();
    open_list_files(a);
    const long count = testing::odd_delivery_count;
    using console::Event;
    using console::Key;
    // The scripts cover choosing at once, paging, typing, going to the end and back, and leaving
    // with Esc. The typed texts occur in the data: ALT5 is a grower's alternative code, PRO begins
    // the growers' names, and two blanks with a 9 begin the five-wide number of deliveries 900 to
    // 999.
    const std::vector<std::vector<Event>> scripts = {
        {Event::key_event(Key::Enter)},
        {Event::key_event(Key::PgDn), Event::key_event(Key::PgDn), Event::key_event(Key::Down),
         Event::key_event(Key::Enter)},
        {Event::char_event('a'), Event::char_event('l'), Event::char_event('t'), Event::char_event('5'),
         Event::key_event(Key::Down), Event::key_event(Key::Enter)},
        {Event::char_event('p'), Event::char_event('r'), Event::char_event('o'), Event::key_event(Key::Enter)},
        {Event::char_event(' '), Event::char_event(' '), Event::char_event('9'), Event::key_event(Key::Enter)},
        {Event::key_event(Key::End), Event::key_event(Key::Up), Event::key_event(Key::PgUp),
         Event::key_event(Key::Enter)},
        {Event::key_event(Key::PgDn), Event::key_event(Key::Esc)},
    };
    for (int key = 6; key <= 9; ++key) {
        const std::vector<std::string> rows = delivery_rows(a, key, count);
        const DeliveryTable table(a, count);
        const DeliveryList list(table, key);
        ASSERT_EQ(list.size(), rows.size());
        // Gives for each place on the screen the index of its row. Rows count from 0 and
        // deliveries from 1, hence the + 1 in the comparison with number.
        const std::vector<size_t> order = framework::shown_order(rows, 1);
        size_t longest = 0;
        for (size_t p = 0; p < rows.size(); ++p) {
            const std::string& row = rows[order[p]];
            ASSERT_EQ(list.number(p), static_cast<long>(order[p]) + 1) << key << " " << p;
            ASSERT_EQ(list.row(p), row) << key << " " << p;
            // The lead is the text before the line's first bar.
            ASSERT_EQ(list.leads()[p], row.substr(0, row.find('\xB3'))) << key << " " << p;
            longest = std::max(longest, row.size());
        }
        // The longest line is known to the list although it has not kept the lines; a different
        // width could give a different window.
        EXPECT_EQ(list.longest(), longest) << key;
        for (const std::vector<Event>& script : scripts) {
            // Both consoles get the same keys and the same 50 by 130 screen, so a difference in
            // the frames can come just from the lists.
            testsupport::ScriptedConsole whole(script, 50, 130), lazy(script, 50, 130);
            const int picked = pick_line(*whole.console, rows, delivery_heading(key), Look::deliveries);
            EXPECT_EQ(pick_delivery(*lazy.console, list, delivery_heading(key)), picked) << key;
            // The counts must agree before frame f of one is set against frame f of the other.
            ASSERT_EQ(lazy.backend->frames().size(), whole.backend->frames().size()) << key;
            for (size_t f = 0; f < whole.backend->frames().size(); ++f)
                for (int r = 1; r <= 50; ++r)
                    ASSERT_EQ(testsupport::row_bytes(lazy.backend->frames()[f].cells, r),
                              testsupport::row_bytes(whole.backend->frames()[f].cells, r))
                        << "key " << key << ", frame " << f << ", row " << r;
        }
    }
}

// Among one grower's deliveries the list goes by the columns after the
// name (here the receipt number, against the deliveries' order), and it
// answers the delivery's number, also for a line drawn after paging down.
TEST(DeliveryLists, EqualNamesGoByTheirNextColumnsAndTheNumberIsAnswered) {
    testsupport::RecordFolder folder("qira-citrus-order", "24");
    archives::Archive& a = folder.archive();
    a.set_party_type(2);
    for (long k = 1; k <= 2; ++k) {
        archives::Party grower;
        grower.party_name = k == 1 ? "VERDI" : "BIANCHI";
        folder.put(archives::Party_slot, k, grower, archives::W_2);
    }
    const long count = 120;
    for (long k = 1; k <= count; ++k) {
        archives::Movagr d;
        // Every third delivery goes to BIANCHI: 40 of the 120, leaving 80 for VERDI.
        d.grower = archives::number_field(k % 3 == 0 ? 2.0f : 1.0f);
        d.delivery_type = archives::number_field(1);
        // Receipts fall from 999 to 880 as the numbers rise, so an order by receipt is the reverse
        // of the order by number and the two cannot be confused.
        d.receipt_number = std::to_string(1000 - k);
        d.gross_kg = archives::number_field(500);
        folder.put(archives::Movagr_slot, k, d, archives::W_302);
    }
    open_list_files(a);
    const DeliveryTable table(a, count);
    const DeliveryList list(table, 8);
    // The keys are taken by value because Enter is added to them. The answer comes back with row 2
    // of the last frame, turned into UTF-8 so that the bar can be searched for as U+2502.
    const auto choose = [&](std::vector<console::Event> keys) {
        keys.push_back(console::Event::key_event(console::Key::Enter));
        testsupport::ScriptedConsole screen(keys, 50, 130);
        const long chosen = pick_delivery(*screen.console, list, delivery_heading(8));
        // The list's first line as last shown.
        const auto& last = screen.backend->frames().back();
        return std::make_pair(chosen, console::cp437_to_utf8(testsupport::row_bytes(last.cells, 2)));
    };
    // BIANCHI's 40 deliveries first, by receipt number: 120 (receipt 880) on top.
    auto [chosen, shown] = choose({});
    EXPECT_EQ(chosen, 120);
    EXPECT_NE(shown.find("BIANCHI"), std::string::npos);
    EXPECT_NE(shown.find("\u2502  120"), std::string::npos) << shown;
    // One page (48 lines) down: VERDI's ninth by receipt number, 107.
    std::tie(chosen, shown) = choose({console::Event::key_event(console::Key::PgDn)});
    // After 48 lines, 40 of them BIANCHI's, comes VERDI's ninth. His numbers are those not
    // divisible by 3, taken from the top: 119, 118, 116, 115, 113, 112, 110, 109, 107. The last
    // has receipt 893.
    EXPECT_EQ(chosen, 107);
    EXPECT_NE(shown.find("VERDI"), std::string::npos);
    EXPECT_NE(shown.find("\u2502  107"), std::string::npos) << shown;
    // The list of key 6 goes by number.
    const DeliveryList by_value(table, 6);
    // The same table serves a second list in another order; nothing is read into a new one.
    EXPECT_EQ(by_value.number(0), 1);
    EXPECT_EQ(by_value.number(119), 120);
}

// Every value the list masks show, written without format_mask, must read
// as format_mask writes it.
TEST(DeliveryLists, MaskedNumbersAsFormatMaskWritesThem) {
    // format_mask is the reference, and put_masked must give its text for each of the four masks,
    // also where the value is too wide or is no number.
    const ListMask masks[] = {kg_mask, amount_mask, percent_mask, value_mask};
    const auto check = [&](float value) {
        for (const ListMask& mask : masks) {
            ListLine line;
            line.put_masked(mask, value);
            // A failed assertion leaves this one call of check, and the loops below go on with
            // their next value.
            ASSERT_EQ(line.text(), framework::format_mask(mask.text, value)) << mask.text << " " << value;
        }
    };
    // Chosen for the borders: halves, values that round to zero from below, both sides of 1e-4,
    // and numbers that gain a digit by rounding. Floats above 8388608 have no halves, so
    // 9999999.5f is already 10000000.
    for (float v : {0.0f, -0.0f, 0.5f, 1.5f, 2.5f, 0.005f, 0.015f, 0.125f, 0.0125f, 305.9f, 12.24f, 318.14f,
                    -0.004f, -0.005f, -0.5f, 1e-4f, 9.9999e-5f, 1e-5f, 1e7f, 9999999.0f, 9999999.5f, 999999.94f,
                    99999.995f, 99999.99f, 9.999995f, 12345678.0f, -1234567.0f, 0.3f, 1234567.5f, 0.00015f,
                    std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::denorm_min()})
        check(v);
    // Amounts in cents and thousandths, kilograms and percentages, of
    // either sign, and floats of any bits.
    for (long k = -200000; k <= 2000000; k += 7) {
        check(static_cast<float>(k) / 100.0f);
        check(static_cast<float>(k) / 1000.0f);
    }
    // Hundred-thousandths from 0 to about 30, for the percentages with their five decimals.
    for (long k = 0; k <= 3000000; k += 997) check(static_cast<float>(k) / 100000.0f);
    std::uint32_t bits = 1;
    for (int i = 0; i < 300000; ++i) {
        // The sequence wraps at 32 bits and does not repeat a pattern within these 300000 steps.
        // It starts from 1 on each run, so a failure comes back at the same value.
        bits = bits * 1664525u + 1013904223u;
        float v;
        // Copies the bits as they are, where a cast would convert the number; infinities, NaNs and
        // denormals can come out too.
        std::memcpy(&v, &bits, sizeof v);
        check(v);
    }
}

TEST(CitrusPickRows, CentresAndTowns) {
    archives::Ceracc centre;
    centre.name = "CENTRO NORD";
    centre.address = "VIA DEI LIMONI 12, ZONA INDUSTRIALE";
    centre.town = "CATANIA";
    const std::string row = centre_row(12345, centre);
    EXPECT_EQ(row.substr(0, 41), archives::fit("CENTRO NORD", 40) + "\xB3");
    // The address is cut at 20 columns, in the middle of ZONA, and the bar still stands in its
    // place.
    EXPECT_EQ(row.substr(41, 21), "VIA DEI LIMONI 12, Z\xB3");
    EXPECT_EQ(row.substr(row.size() - 6), "\xB3" "12345");
    // The heading's last title starts above the first digit of the five-digit code.
    EXPECT_EQ(centre_heading().find("Codice"), row.size() - 5);

    testsupport::RecordFolder folder("qira-citrus-towns", "24");
    archives::DataFile table(folder.work() / "COM_INPS.TXT", archives::ComInps_length);
    archives::ComInps roma;
    roma.town_post_code = "00118";
    roma.town_province = "RM";
    roma.town_istat_code = "058091";
    roma.town_region = "LAZ";
    roma.town_cadastral_code = "H501";
    roma.town_name = "ROMA";
    archives::Record record(archives::ComInps_length);
    archives::W_52(roma, record);
    table.put(1, record);
    const std::vector<std::string> rows = town_rows(table);
    // One town is written, yet the list has its full number of lines: the rest come from records
    // that were not written.
    ASSERT_EQ(rows.size(), static_cast<size_t>(town_list_lines));
    EXPECT_EQ(rows[0], archives::fit("ROMA", 49) + "\xB3RM\xB3LAZ\xB3" "00118\xB3" "058091\xB3H501 ");
    // An unwritten town must show as blanks of the same width, since NUL bytes or a short line
    // would upset the columns.
    EXPECT_EQ(rows[1].find('\0'), std::string::npos);
    EXPECT_EQ(rows[1].size(), rows[0].size());
}

}  // namespace
}  // namespace qira::citrus
