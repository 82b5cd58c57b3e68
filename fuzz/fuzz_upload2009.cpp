// The 2009 upload records from any collected values (cut at "||") and the
// viewers' record check over any bytes: every record written is 925 bytes
// with its 38 separators and CR LF, no field holds a separator or a control
// byte, and a record the check finds fault with always comes with an
// error line.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archives/datafile.h"
#include "fuzz/fuzz_support.h"
#include "oilregister/upload2009.h"
#include "oilregister/upload_run2009.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qira;
    namespace y = oilregister::y2009;
    const std::string_view text = fuzz::as_text(data, size);
    y::check_tele_record(text);
    y::check_anag_record(text);
    const std::vector<std::string_view> p = fuzz::pieces(text, 16);
    auto at = [&](size_t i) { return i < p.size() ? std::string(p[i]) : std::string(); };
    y::Row r;
    r.date = at(0);
    r.doc_number = at(1);
    r.doc_date = at(2);
    r.code = at(3);
    r.quantity = at(4);
    r.category = at(5);
    r.lot = at(6);
    r.tank = at(7);
    r.form = at(8).empty() ? 'S' : at(8)[0];
    r.mark = at(9).empty() ? ' ' : at(9)[0];
    r.plant = at(10);
    r.end_category = at(11);
    r.origin = at(12);
    r.specific = at(13);
    r.notes = at(14);
    r.destination_tank = at(15);
    y::Row pair = r;
    pair.code = "L";
    pair.form = 'C';
    r.code = r.code.empty() ? "L" : r.code;
    const auto folder = fuzz::scratch_folder();
    std::filesystem::remove(folder / "TELE.TXT");
    archives::Archive archive;
    long written = 0;
    long listed = 0;
    {
        archives::DataFile tele(folder / "TELE.TXT", 925);
        oilregister::ErrorList errors(folder / "FILERR.TXT");
        written = y::write_movements(archive, {r, pair}, {"CUAA", "1", "301109"}, tele, errors);
        listed = errors.movement_entries();
        errors.close();
    }
    const std::string bytes = [&] {
        std::ifstream in(folder / "TELE.TXT", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    fuzz::require(bytes.size() == static_cast<size_t>(written) * 925, "records of 925 bytes");
    for (size_t at_ = 0; at_ + 925 <= bytes.size(); at_ += 925) {
        const std::string_view rec(bytes.data() + at_, 925);
        fuzz::require(std::count(rec.begin(), rec.end(), ';') == 38, "38 separators");
        fuzz::require(rec.substr(923) == "\r\n", "CR LF tail");
        fuzz::require(std::none_of(rec.begin(), rec.end() - 2,
                                   [](char c) { return static_cast<unsigned char>(c) < 32; }),
                      "no control byte");
        fuzz::require(y::check_tele_record(rec).empty() || listed > 0, "a faulty record comes with an error line");
    }
    return 0;
}
