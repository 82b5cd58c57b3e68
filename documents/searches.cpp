#include "documents/searches.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "archives/document_lines.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "documents/document_headers.h"
#include "documents/document_totals.h"
#include "documents/document_types.h"
#include "documents/line_table.h"
#include "documents/record_fields.h"
#include "framework/dates.h"
#include "framework/numbers.h"
#include "platform/dialog/cp1252.h"
#include "tools/csv_list.h"
#include "tools/reraz.h"

namespace qira::documents {

namespace {

constexpr int kParty = archives::Party_slot;
constexpr int kPartyExtra = archives::PartyAdditional_slot;
constexpr int kAgents = 3;  // the party type of the agents' archive

void add_line(std::string& list, std::initializer_list<std::string_view> columns) {
    bool first = true;
    for (std::string_view column : columns) {
        if (!first) list += ',';
        list += column;
        first = false;
    }
    list += "\r\n";
}

void open_party_files(archives::Archive& archive, PartyArchive type) {
    archive.set_party_type(static_cast<int>(type));
    archive.O(kParty);
    archive.O(kPartyExtra);
}

archives::Party read_party(archives::Archive& archive, long record) {
    archives::Party party;
    archive.get(kParty, record);
    archives::L_2(archive.buffer(kParty), party);
    return party;
}

// A party whose every field is blank: the columns of a cancelled document.
archives::Party blank_party() {
    archives::Party party;
    archives::L_2(archives::Record(std::string(archives::Party_length, ' ')), party);
    return party;
}


// The list written over the file in place, then cut to its length. A list
// is written anew at every search: a file emptied and then written again is
// sent to the disk at once by the file system (ext4 does, so that a file
// replaced that way survives a crash), which would cost the search more
// than the whole list; the list is only read by the tool started next. The
// records' text (code page 437) goes out in the Windows code page the tool
// reads, so that it shows what the screen shows.
bool write_list(std::string_view name, const std::string& screen_text, std::string& message) {
    const std::string path(name);
    const std::string text = dialog::cp437_to_cp1252(screen_text);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    bool written = fd >= 0;
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) written = false;
        else done += static_cast<size_t>(n);
    }
    if (written && ::ftruncate(fd, static_cast<off_t>(text.size())) != 0) written = false;
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (!written) message = "Impossibile scrivere il file " + path;
    return written;
}

// LEGGIFAT: one stored document with its party, as both document lists use it.
struct StoredDocument {
    archives::Intfat intfat;
    archives::Tipfat tipfat;
    archives::Datfat datfat;
    archives::Party party;
    long party_number = 0;
    bool customer_document = true;
    double total = 0;
};

StoredDocument LEGGIFAT(SearchContext& context, long d, std::string& consignee_name) {
    archives::Archive& archive = context.archive;
    StoredDocument doc;
    read_headers(archive, d, doc.intfat, doc.tipfat, doc.datfat);

    const PartyArchive type = party_archive_of(doc.tipfat.doc_type);
    doc.customer_document = type == PartyArchive::customers;
    open_party_files(archive, type);
    const long consignee = archives::whole(doc.datfat.doc_consignee.value);
    consignee_name = consignee > 0 ? read_party(archive, consignee).party_name : std::string(40, ' ');
    doc.party_number = archives::whole(doc.intfat.doc_party);
    doc.party = doc.party_number > 0 ? read_party(archive, doc.party_number) : blank_party();
    doc.total = stored_to_pay(archive, d, doc.intfat, doc.tipfat, doc.datfat);
    return doc;
}

void open_document_files(archives::Archive& archive) {
    for (int slot : {12, 9, 14, 18, 19}) archive.O(slot);
}

void add_document_row(std::string& list, long d, const StoredDocument& doc, const std::string& consignee) {
    const std::string key = framework::format_mask("*0###", static_cast<int>(d));
    const std::string number =
        archives::fit(archives::trim(doc.intfat.doc_number) + archives::trim(doc.tipfat.doc_type_flag), 5);
    add_line(list, {key, list_text(doc.party.party_alt_code, false), list_text(doc.party.party_name, true),
                    list_text(doc.party.party_address, true), list_text(doc.party.party_town, true),
                    list_text(doc.tipfat.doc_type + " " + doc.intfat.ddt_kind, false), list_text(number, false),
                    framework::DATBAR(doc.intfat.doc_date), list_text(doc.tipfat.invoiced_mark, false),
                    list_text(framework::format_mask("###,###.##", doc.total), false),
                    list_text(doc.tipfat.paid_status + "  " + archives::trim(doc.intfat.paid_note), false),
                    list_text(consignee, false), key});
}

}  // namespace

std::string list_text(std::string_view text, bool trimmed, char comma) {
    const std::string out = tools::list_field(text, comma);
    return trimmed ? archives::trim(out) : out;
}

std::string list_file_name(std::string_view list, std::string_view suffix) {
    const size_t dot = list.rfind('.');
    std::string name(list.substr(0, dot));
    name += suffix;
    if (dot != std::string_view::npos) name += list.substr(dot);
    return name;
}

long run_search_tool(std::string_view list_file, std::string_view title,
                     const process::TerminalHooks& terminal, std::string& message, std::string_view suffix) {
    process::RunOptions options;
    options.hooks = terminal;
    std::vector<std::string> args{std::string(list_file), std::string(title)};
    if (!suffix.empty()) args.emplace_back(suffix);
    const process::RunResult run = process::run_and_wait("RERAZ", args, options);
    if (!run.started) {
        message = run.message;
        return -1;
    }
    long result = 0;
    const std::string answer = tools::result_file_name(suffix);
    {
        std::ifstream in(answer, std::ios::binary);
        std::string first;
        if (in && std::getline(in, first)) result = std::lround(archives::read_number(first));
    }
    // Whatever it held (nothing, when the search was left with ESC), the
    // answer is removed once read.
    std::error_code ignored;
    std::filesystem::remove(answer, ignored);
    return result == 0 ? -1 : result;
}

namespace {

// The text without the blanks at its ends; looked at eight bytes at a time
// from the end, where a name's blanks are.
std::string_view trim_blanks(std::string_view text) {
    constexpr uint64_t blanks = 0x2020202020202020ULL;
    size_t end = text.size();
    while (end >= 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + end - 8, 8);
        if (word != blanks) break;
        end -= 8;
    }
    while (end > 0 && text[end - 1] == ' ') --end;
    size_t start = 0;
    while (start < end && text[start] == ' ') ++start;
    return text.substr(start, end - start);
}

// One list column of a field of a stored record.
struct ListColumn {
    size_t offset, width;
    bool trimmed;
    void append(std::string& list, const char* record) const {
        std::string_view text(record + offset, width);
        if (!trimmed) {
            tools::append_list_field(list, text, 0);
            return;
        }
        // Blanks stay blanks when a field is mended: they go first, and only
        // a field that mending changed (a control byte made a blank at an
        // end) is trimmed again.
        text = trim_blanks(text);
        const size_t start = list.size();
        tools::append_list_field(list, text, 0);
        if (list.size() > start && (list.back() == ' ' || list[start] == ' ')) {
            const std::string kept(trim_blanks(std::string_view(list).substr(start)));
            list.resize(start);
            list += kept;
        }
    }
};

// The row's key as "#####" writes it, without the mask's general
// machinery for the numbers that fit.
void append_key(std::string& list, long k) {
    if (k < 0 || k > 99999) {
        list += framework::format_mask("#####", static_cast<int>(k));
        return;
    }
    char digits[5] = {' ', ' ', ' ', ' ', ' '};
    int at = 4;
    do {
        digits[at--] = static_cast<char>('0' + k % 10);
        k /= 10;
    } while (k > 0);
    list.append(digits, 5);
}

ListColumn party_column(int slot, std::string_view name, bool trimmed) {
    const archives::FieldLayout& f = field_layout(slot, name);
    return {f.offset, f.width, trimmed};
}

// The cache lines of bytes from to end of a record asked for ahead of their
// use: the records are looked at in place, a few fields of each, and would
// otherwise be waited for one line at a time.
constexpr size_t kAhead = 8;  // records ahead
void prefetch(const char* record, size_t from, size_t end) {
    for (size_t at = from; at < end; at += 64) __builtin_prefetch(record + at);
    __builtin_prefetch(record + end - 1);
}

// The rows of parties 1 to count. Both files are scanned in place (in their
// mappings, where there are some), a stretch of records at a time, and only
// the listed fields are taken from the stored bytes: a party is never
// unpacked, nor its records copied whole (the list would spend its time on
// bytes it drops). The registry codes of a stretch come first, from the
// additional records; then its rows, from the parties.
void append_party_rows(std::string& list, archives::Archive& archive, long count, bool by_alt_code) {
    if (count < 1) return;
    const ListColumn alt = party_column(kParty, "party_alt_code", false);
    const ListColumn name = party_column(kParty, "party_name", true);
    const ListColumn town = party_column(kParty, "party_town", true);
    const ListColumn tax = party_column(kParty, "party_tax_code", false);
    const ListColumn vat = party_column(kParty, "party_vat_no", false);
    const ListColumn sian = party_column(kPartyExtra, "registry_code", false);
    const size_t party_length = archives::Party_length;
    const size_t extra_length = archives::PartyAdditional_length;
    size_t fields_end = 0;
    for (const ListColumn& c : {alt, name, town, tax, vat}) fields_end = std::max(fields_end, c.offset + c.width);
    const archives::DataFile& parties = archive.file(kParty);
    const archives::DataFile& extras = archive.file(kPartyExtra);
    // A row takes about what its fields hold, with the separators and the key.
    const auto listed = static_cast<size_t>(std::min(count, parties.count()));
    list.reserve(list.size() + listed * (alt.width + name.width + town.width + tax.width + vat.width + sian.width + 13));
    constexpr long kStretch = 4096;
    std::string spare, codes;
    for (long first = 1; first <= count; first += kStretch) {
        const auto n = static_cast<size_t>(std::min(kStretch, count - first + 1));
        extras.scan_run(
            first, static_cast<long>(n), spare,
            [&](std::string_view records) {
                codes.resize(n * sian.width);
                for (size_t i = 0; i < n; ++i) {
                    const char* extra = records.data() + i * extra_length;
                    if (i + kAhead < n) prefetch(extra + kAhead * extra_length, sian.offset, sian.offset + sian.width);
                    std::memcpy(codes.data() + i * sian.width, extra + sian.offset, sian.width);
                }
            },
            [] {});
        const size_t start = list.size();
        parties.scan_run(
            first, static_cast<long>(n), spare,
            [&](std::string_view records) {
                for (size_t i = 0; i < n; ++i) {
                    const char* party = records.data() + i * party_length;
                    if (i + kAhead < n) prefetch(party + kAhead * party_length, 0, fields_end);
                    (by_alt_code ? alt : name).append(list, party);
                    list += ',';
                    (by_alt_code ? name : alt).append(list, party);
                    list += ',';
                    town.append(list, party);
                    list += ',';
                    tax.append(list, party);
                    list += ',';
                    vat.append(list, party);
                    list += ',';
                    tools::append_list_field(list, std::string_view(codes.data() + i * sian.width, sian.width), 0);
                    list += ',';
                    append_key(list, first + static_cast<long>(i));
                    list += "\r\n";
                }
            },
            [&] { list.resize(start); });
    }
}

}  // namespace

std::string party_list_text(SearchContext& context, int exit_code) {
    archives::Archive& archive = context.archive;
    const bool suppliers = !context.agents && context.doc_type == "CA";
    const bool other_archive = suppliers || context.agents;
    if (context.agents) {
        archive.set_party_type(kAgents);
        archive.O(kParty);
        archive.O(kPartyExtra);
    } else {
        open_party_files(archive, suppliers ? PartyArchive::suppliers : PartyArchive::customers);
    }
    const long count = context.agents ? context.agent_count : suppliers ? context.supplier_count
                                                                        : context.customer_count;

    std::string list;
    if (exit_code == kSearchByAltCode) {
        list = "Alternativo,Ragione Sociale,Comune,Codice Fiscale,Partita IVA,Codice Sian,Cod\r\n"
               "~11        ,25             ,20    ,15            ,10|        ,9|g        ,6> \r\n";
    } else if (exit_code == kSearchByName) {
        list = "Ragione Sociale,Alternativo,Comune,Codice Fiscale,Partita IVA,Codice Sian,Cod\r\n"
               "~25             ,11         ,20    ,15            ,10|        ,9|g        ,6> \r\n";
    }
    if (!list.empty()) append_party_rows(list, archive, count, exit_code == kSearchByAltCode);
    if (other_archive) open_party_files(archive, PartyArchive::customers);
    return list;
}

bool write_party_list(SearchContext& context, int exit_code) {
    context.message.clear();
    return write_list(list_file_name(kPartyList, context.terminal_suffix), party_list_text(context, exit_code),
                      context.message);
}

long RICCLI(SearchContext& context, int exit_code) {
    if (!write_party_list(context, exit_code)) return -1;
    return run_search_tool(list_file_name(kPartyList, context.terminal_suffix), "Clienti", context.terminal,
                           context.message, context.terminal_suffix);
}

std::string document_list_text(SearchContext& context) {
    std::string list =
        "Prog,Alternativo,Cliente,Indirizzo,Localita',TD,Numero,Data Doc,Fat,Totale,Pagato,Destinazione,Prog\r\n"
        "~6  ,11         ,25     ,20       ,16       ,5|,7>gB  ,7|      ,4| ,10>rB ,13|   ,15          ,6>  \r\n";
    open_document_files(context.archive);
    for (long d = 1; d <= context.doc_count; ++d) {
        std::string consignee;
        const StoredDocument doc = LEGGIFAT(context, d, consignee);
        // The filter comes from the customers' balances: a supplier's
        // document with the same number is not that customer's.
        if (context.party_filter > 0 &&
            (!doc.customer_document || doc.party_number != context.party_filter))
            continue;
        add_document_row(list, d, doc, consignee);
    }
    return list;
}

long RICFAT(SearchContext& context) {
    context.message.clear();
    const std::string list = document_list_text(context);
    context.party_filter = 0;
    const std::string name = list_file_name(kDocumentList, context.terminal_suffix);
    if (!write_list(name, list, context.message)) return -1;
    return run_search_tool(name, "Fatture", context.terminal, context.message, context.terminal_suffix);
}

std::string balance_list_text(SearchContext& context, int exit_code) {
    std::string list = "Cod,Alternativo,Cliente,N. Doc,Fatturato,Pagato,Saldo,Cod\r\n"
                       "~6 ,11         ,25     ,6>    ,7>g      ,7>g   ,7>r  ,6> \r\n";
    const long count = context.customer_count > 0 ? context.customer_count : 0;
    std::vector<long> documents(count + 1, 0);
    std::vector<float> invoiced(count + 1, 0), paid(count + 1, 0);

    open_document_files(context.archive);
    for (long d = 1; d <= context.doc_count; ++d) {
        std::string consignee;
        const StoredDocument doc = LEGGIFAT(context, d, consignee);
        const std::string& type = doc.tipfat.doc_type;
        if (type == "DD" && doc.tipfat.invoiced_mark == "X") continue;  // its invoice counts instead
        if (type == "PR" || type == "PX") continue;
        // Supplier documents are not customer balances, and a party beyond
        // the archive has no row.
        if (!doc.customer_document || doc.party_number < 0 || doc.party_number > count) continue;
        const long p = doc.party_number;
        const float sign = type == "NC" ? -1.0f : 1.0f;
        documents[p] += 1;
        invoiced[p] += sign * doc.total;
        if (!archives::trim(doc.tipfat.paid_status).empty()) paid[p] += sign * doc.total;
    }

    open_party_files(context.archive, PartyArchive::customers);
    for (long k = 1; k <= count; ++k) {
        if (documents[k] <= 0) continue;
        const float balance = invoiced[k] - paid[k];
        if (exit_code == kBalancesNonZero && balance == 0) continue;
        const archives::Party party = read_party(context.archive, k);
        const int code = static_cast<int>(k);
        add_line(list, {framework::format_mask("*0###", code), list_text(party.party_alt_code, false),
                        list_text(party.party_name, true),
                        framework::format_mask("####", static_cast<int>(documents[k])),
                        framework::format_mask("#######.##", invoiced[k]),
                        framework::format_mask("#######.##", paid[k]),
                        framework::format_mask("#######.##", balance), framework::format_mask("####", code)});
    }
    return list;
}

long RICSAL(SearchContext& context, int exit_code) {
    context.message.clear();
    const std::string list = balance_list_text(context, exit_code);
    const std::string name = list_file_name(kBalanceList, context.terminal_suffix);
    if (!write_list(name, list, context.message)) return -1;
    const long customer =
        run_search_tool(name, "Saldi_Clienti", context.terminal, context.message, context.terminal_suffix);
    if (customer == -1) return -1;  // RICFIN
    context.party_filter = customer;
    return RICFAT(context);
}

}  // namespace qira::documents
