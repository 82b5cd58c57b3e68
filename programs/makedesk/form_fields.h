// The fields of the production form in their order, as the entry steps
// return the one that comes next.
#pragma once

namespace qira::makedesk::form_field {

enum : int {
    other_article = -3,  // the page keys of the date: the article before or after
    refused = -2,        // the article code refused: edited again
    restart = -1,        // the production left: the main screen again
    customer,
    principal,
    causale,
    date,
    note1,
    note2,
    tank,
    lot,
    pieces,
    done  // executed
};

}  // namespace qira::makedesk::form_field
