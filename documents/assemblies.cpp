/*
 * Finds the unsold assemblies of an article, words the lines that describe one on a document, and
 * checks whether another document has taken it. Each article owns a fixed block of record numbers,
 * so records are reached by arithmetic rather than by a search. Free assemblies are listed without
 * a lock, which is why a chosen one is read again under its lock to see later sales.
 */
#include "documents/assemblies.h"

#include "archives/layouts.h"
#include "archives/numtext.h"
#include "archives/record.h"
#include "framework/numbers.h"

namespace qira::documents {

namespace {

constexpr int kAssemblies = archives::Prasse_slot;
constexpr int kSerials = archives::Matar_slot;
constexpr int kArticles = archives::Artico_slot;

// Returns the fields in a structure of its own, so they stay usable while other records pass
// through the archive's buffer.
archives::Prasse read_assembly(archives::Archive& archive, long record) {
    archive.O(kAssemblies);
    archive.get(kAssemblies, record);
    archives::Prasse p;
    archives::L_27(archive.buffer(kAssemblies), p);
    return p;
}

archives::Artico read_article(archives::Archive& archive, long article) {
    archive.O(kArticles);
    archive.get(kArticles, article);
    archives::Artico a;
    archives::L_6(archive.buffer(kArticles), a);
    return a;
}

long component(const archives::Prasse& p, size_t i) { return archives::whole(p.prasse_text5[i]); }
bool sold(const archives::Prasse& p) { return archives::read_number(p.prasse_51) != 0; }
// The marks of the save: party, date, type and number of the document.
bool sold_by(const archives::Prasse& p, std::string_view type, std::string_view number) {
    return archives::trim(p.prasse_61) == archives::trim(type) && archives::trim(p.prasse_63) == archives::trim(number);
}

// Serials use the same block arithmetic, under the component's article and not the assembled one:
// article 3 with serial index 5 is record 4005.
std::string component_line(archives::Archive& archive, long article, long serial_index) {
    archive.O(kSerials);
    archive.get(kSerials, assembly_record(article, serial_index));
    archives::Matar serial;
    archives::L_28(archive.buffer(kSerials), serial);
    return "-" + archives::trim(read_article(archive, article).art_description) + " (Matr: " +
           archives::trim(serial.serial_number) + ")";
}

}  // namespace

std::vector<FreeAssembly> free_assemblies(archives::Archive& archive, long article) {
    std::vector<FreeAssembly> out;
    if (article <= 0) return out;
    // The whole block is read, since free records may follow sold or empty ones.
    for (long o = 1; o <= assembly_block; ++o) {
        const archives::Prasse p = read_assembly(archive, assembly_record(article, o));
        if (component(p, 0) <= 0 || sold(p)) continue;
        std::string row = archives::fit(read_article(archive, component(p, 0)).art_alt_code2, 10) + " ";
        const long second = component(p, 1);
        // A missing second component leaves ten blanks, so the offset stays in its column.
        row += (second > 0 ? archives::fit(read_article(archive, second).art_alt_code2, 10) : std::string(10, ' ')) +
               " " + framework::format_mask("#####", static_cast<int>(o));
        out.push_back({o, std::move(row)});
    }
    return out;
}

bool assembly_sold_elsewhere(archives::Archive& archive, long record, std::string_view type,
                             std::string_view number) {
    archive.O(kAssemblies);
    archives::Prasse p;
    // Reading inside the lock shows what another terminal has finished writing; the answer is then
    // worked out from the copy.
    archive.while_locked(kAssemblies, record, [&] {
        archive.get(kAssemblies, record);
        archives::L_27(archive.buffer(kAssemblies), p);
    });
    // A sale marked with this same type and number doesn't count, so a document can be saved again
    // with its own assembly.
    return sold(p) && !sold_by(p, type, number);
}

std::vector<std::string> assembly_component_lines(archives::Archive& archive, long record) {
    const archives::Prasse p = read_assembly(archive, record);
    std::vector<std::string> lines;
    // Component i pairs its article in prasse_text5 with its serial index in prasse_text4.
    for (size_t i = 0; i < 2; ++i)
        if (component(p, i) > 0)
            lines.push_back(component_line(archive, component(p, i), archives::whole(p.prasse_text4[i])));
    return lines;
}

}  // namespace qira::documents
