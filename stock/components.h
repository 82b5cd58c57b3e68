// The components of composed articles, read once per article and run: the
// recomputations meet the same article on many document lines.
#pragma once

#include <optional>
#include <vector>

#include "archives/archive.h"

namespace qira::stock {

struct Component {
    long article = 0;
    float quantity = 0;  // per unit of the composed article
};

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
