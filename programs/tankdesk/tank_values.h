// The rules of the tank card and the movements that do not need the screen:
// the category a tank may hold, the day number and generated lot of a
// movement, and the acidity a load leaves in its tank.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qira::tankdesk {

// Blank, "S" (seed oil) or a number 1 to 11, blanks around it allowed.
bool valid_category(std::string_view text);

// The day of the year of a DDMMYY date (1 January = 1); 0 for an empty date.
int day_number(std::string_view ddmmyy);

// A new movement's lot: its number to 4 digits, the day number to 3, the
// year's two digits, "S" at the end of an unload ("0012 045 25S").
std::string generated_lot(long number, std::string_view ddmmyy, bool unload);
// Whether a new movement's lot is to be generated: empty, or it starts
// with a character below "0".
bool lot_to_generate(std::string_view lot);

// The tank's acidity after a load of `kg` at `acidity` into a tank holding
// `stock` at `tank_acidity`. With no stock (0 or below) the load's own
// acidity; a load of 0 kg or less changes nothing (no value).
std::optional<float> blended_acidity(float kg, float acidity, float stock, float tank_acidity);

}  // namespace qira::tankdesk
