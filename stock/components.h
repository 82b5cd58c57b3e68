// The components of composed articles, read once per article and run: the
// recomputations meet the same article on many document lines.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "archives/archive.h"

namespace qira::stock {

struct Component {
    long article = 0;
    float quantity = 0;  // per unit of the composed article
};

// What a production of `pieces` pieces takes of a component whose quantity
// per piece is the number text `per_piece`: their product rounded up to the
// next whole number (a whole product stays). Worked out on the decimal
// digits of the text, never in binary floating point, where 0.3 x 100 comes
// to 30.0000019 and would round up to 31. Text that is not a number, or a
// product of 0 or below, needs 0.
double component_need(std::string_view per_piece, long pieces);

class ComponentCache {
public:
    // Articles 1 to article_count can be asked for; slots 6 and 3 must be open.
    ComponentCache(archives::Archive& archive, long article_count);

    // Whether article a is composed ("X"); false for 0 or an article beyond
    // the count.
    bool composed(long article);
    // The component records 1 to 15 of a composed article whose article is
    // above 0, in record order; empty for any other article.
    const std::vector<Component>& components(long article);

private:
    struct Entry {
        bool composed = false;
        std::vector<Component> components;
    };
    const Entry& entry(long article);

    archives::Archive& archive_;
    std::vector<std::optional<Entry>> entries_;
};

}  // namespace qira::stock
