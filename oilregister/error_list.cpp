/*
 * Writes the rejected-record list as CRLF text lines that go straight to the stream opened by the
 * constructor. Both ways of adding an entry end in one shared line writer, which tests the stream
 * after each line, so a failed open shows up at the first heading line. Closing is a separate,
 * checked step because buffered lines may fail only when flushed.
 */
#include "oilregister/error_list.h"

#include <stdexcept>

#include "framework/numbers.h"
#include "platform/console/console.h"

namespace qira::oilregister {

std::string error_entry(std::string_view prefix, long number, std::string_view name, std::string_view key,
                        std::string_view message) {
    return std::string(prefix) + framework::format_mask("####", static_cast<int>(number)) + "-" + std::string(name) +
           "-" + std::string(key) + " [" + std::string(message);
}

ErrorList::ErrorList(std::filesystem::path file) : file_(std::move(file)) {
    out_.open(file_, std::ios::binary | std::ios::trunc);
    write("I SEGUENTI RECORD SONO STATI ESCLUSI DAL FILE PER LE CAUSE DESCRITTE:");
    write("(se l'errore riguarda i movimenti, il record viene creato ma non puo' essere inviato)");
    write("");
}

// The list is only read in the text editor: the names and keys of the
// records (code page 437) go out as the editor reads them.
void ErrorList::write(const std::string& line) {
    out_ << console::cp437_text_to_utf8(line, true) << "\r\n";
    if (!out_) throw std::runtime_error("Impossibile scrivere l'elenco degli errori " + file_.string());
}

void ErrorList::add(std::string_view prefix, long number, std::string_view name, std::string_view key,
                    std::string_view message) {
    write(error_entry(prefix, number, name, key, message));
    // Counted after the write, so an entry whose write throws is not counted.
    ++entries_;
}

void ErrorList::add_movement(std::string_view key, std::string_view message) {
    add("Movimenti: ", 0, "", key, message);
    // add has already counted this entry, so movement_entries_ is a part of entries_.
    ++movement_entries_;
}

void ErrorList::close() {
    out_.close();
    if (!out_) throw std::runtime_error("Impossibile scrivere l'elenco degli errori " + file_.string());
}

}  // namespace qira::oilregister
