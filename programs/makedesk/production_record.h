// A production and its PRODU record (slot 24, record number = production
// number).
#pragma once

#include "archives/archive.h"
#include "archives/layouts.h"
#include "programs/makedesk/makedesk.h"

namespace qira::makedesk {

// The record's fields from the working values; `filler` is what the
// record's filler holds (blank for a new production).
archives::Produ production_record(const Production& p, const std::string& filler = {});
// The same over the record as stored: the fields whose values the working
// values did not change keep their stored texts.
archives::Produ production_record_over(const Production& p, const archives::Produ& stored);
// The working values a stored record holds (its number is `number`).
Production production_values(const archives::Produ& r, long number);

// Writes record `number` whole: every byte the fields do not cover blank.
void write_production(archives::Archive& archive, long number, const Production& p);

}  // namespace qira::makedesk
