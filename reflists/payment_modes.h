// The payment modes of the electronic invoice (MP01 to MP22), each row its
// code, a blank and its description, in UTF-8: the screens show them in
// their code page.
#pragma once

#include <span>
#include <string_view>

namespace qira::reflists {

std::span<const std::string_view> payment_modes();

}  // namespace qira::reflists
