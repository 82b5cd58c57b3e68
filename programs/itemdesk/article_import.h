// The article import list XXARTICOLI.CSV: line r feeds article r, 45 fields
// a line; ten of them overwrite fields of the article, the price and the
// supplier cost taken net of VAT. The whole file is read and checked before
// anything is written: a line with another number of fields, a number that
// is not one or a date that does not exist is reported and skipped, never
// shifted onto the next article.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archives/archive.h"

namespace qira::itemdesk {

constexpr std::string_view kImportFile = "XXARTICOLI.CSV";
constexpr size_t kImportFields = 45;

struct ImportedArticle {
    long number = 0;                  // the line's number, the article it overwrites
    std::vector<std::string> values;  // one a target field, in the order of import_targets()
};

struct RejectedLine {
    long line = 0;
    std::string reason;
};

struct ImportPlan {
    long lines = 0;
    std::vector<ImportedArticle> articles;
    std::vector<RejectedLine> rejected;
};

// The file's bytes as console text: UTF-8 when they are valid UTF-8 (a byte
// order mark dropped), otherwise the Windows code page a spreadsheet writes.
std::string import_text(std::string_view bytes);

// Every line read, converted and checked; nothing written.
ImportPlan plan_import(std::string_view bytes);

// The planned articles written, each over its stored record (its other
// fields kept as they are). Returns the highest article number written.
long apply_import(archives::Archive& archive, const ImportPlan& plan);

// "riga 3: ..." for each of the first skipped lines, then how many more.
std::vector<std::string> rejected_summary(const ImportPlan& plan);

}  // namespace qira::itemdesk
