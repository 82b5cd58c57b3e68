// One field of a generated record type, named by its member: a text, or a
// number that keeps its value beside its text.
#pragma once

#include <string>
#include <string_view>

#include "archives/layouts.h"
#include "archives/numtext.h"

namespace qira::setupdesk {

template <typename Record>
struct RecordField {
    RecordField(std::string Record::*t) : text(t) {}
    RecordField(archives::Num Record::*n) : number(n) {}

    std::string& of(Record& r) const { return text ? r.*text : (r.*number).text; }
    const std::string& of(const Record& r) const { return text ? r.*text : (r.*number).text; }
    void set(Record& r, std::string_view value) const {
        of(r) = std::string(value);
        if (number) (r.*number).value = archives::read_single(value);
    }

    std::string Record::*text = nullptr;
    archives::Num Record::*number = nullptr;
};

}  // namespace qira::setupdesk
