#include "tools/field_stream.h"

namespace qira::tools {

namespace {

bool dropped(char c) { return c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool FieldStream::at_line_end() const { return at_ < text_.size() && (text_[at_] == '\r' || text_[at_] == '\n'); }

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
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    if (at_ < text_.size() && text_[at_] == '"') {
        ++at_;
        while (at_ < text_.size() && text_[at_] != '"') {
            if (!dropped(text_[at_])) field += text_[at_];
            ++at_;
        }
        if (at_ < text_.size()) ++at_;  // the closing quote
        while (at_ < text_.size() && text_[at_] != ',' && !at_line_end()) ++at_;
    } else {
        size_t kept = 0;  // the field's length up to its last non-blank
        while (at_ < text_.size() && text_[at_] != ',' && !at_line_end()) {
            const char c = text_[at_++];
            if (c == '\t') continue;
            field += c;
            if (c != ' ') kept = field.size();
        }
        field.resize(kept);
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
