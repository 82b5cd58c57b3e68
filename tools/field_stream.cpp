/*
 * Cuts a text into comma-separated fields through one position, at_, that only moves forward. The
 * method next cuts a single field and tells whether it closed a line. The other readers just call
 * it repeatedly, so they can be mixed on one stream, each going on where the last stopped.
 */
#include "tools/field_stream.h"

#include <algorithm>

namespace qira::tools {

namespace {

bool dropped(char c) { return c == '\t' || c == '\r' || c == '\n'; }

// The first comma or line end from `at`, or the end of the text.
size_t field_end(std::string_view text, size_t at) {
    while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') ++at;
    return at;
}

}  // namespace

void FieldStream::skip_line_end() {
    if (at_ < text_.size() && text_[at_] == '\r') {
        ++at_;
        if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    } else if (at_ < text_.size() && text_[at_] == '\n') {
        ++at_;
    }
}

std::string FieldStream::next(bool* line_ended) {
    std::string field;
    // The bytes from `from` to `to`, less the ones a field drops.
    auto take = [&](size_t from, size_t to) {
        const std::string_view part = text_.substr(from, to - from);
        if (std::none_of(part.begin(), part.end(), dropped)) {
            field.append(part);
            return;
        }
        for (char c : part)
            if (!dropped(c)) field += c;
    };
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    if (at_ < text_.size() && text_[at_] == '"') {
        // Without a closing quote find gives npos, and the field then takes the rest of the text.
        const size_t close = std::min(text_.find('"', at_ + 1), text_.size());
        take(at_ + 1, close);
        at_ = std::min(close + 1, text_.size());
        // Text after the closing quote is passed over: "a,b"x,c gives a,b and then c.
        at_ = field_end(text_, at_);
    } else {
        const size_t end = field_end(text_, at_);
        take(at_, end);
        at_ = end;
        // Trimmed once the tabs are gone, so blanks before a final tab go too; quoted blanks stay.
        const size_t kept = field.find_last_not_of(' ');
        field.resize(kept == std::string::npos ? 0 : kept + 1);
    }
    bool ended = true;
    if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        ended = false;
    } else {
        skip_line_end();
    }
    if (line_ended) *line_ended = ended;
    return field;
}

std::vector<std::string> FieldStream::next_line() {
    std::vector<std::string> fields;
    // The end of the text also counts as a line end, so this loop finishes there.
    bool ended = false;
    while (!ended) fields.push_back(next(&ended));
    return fields;
}

std::vector<std::string> FieldStream::next_fields(size_t n) {
    std::vector<std::string> fields;
    fields.reserve(n);
    while (fields.size() < n) fields.push_back(next());
    return fields;
}

}  // namespace qira::tools
