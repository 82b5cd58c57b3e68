/*
 * Turns a field's exit code into a record number: with count 5, Enter on 0 or 6 gives 6, on 7
 * gives -1; page down at 5 gives 0.
 */
#include "framework/record_navigation.h"

#include "archives/numtext.h"
#include "framework/field_editor.h"

namespace qira::framework {

long record_to_open(int exit, std::string_view typed, long current, long count) {
    if (exit == kExitPageUp) return current > 1 ? current - 1 : 0;
    if (exit == kExitPageDown) return current < count ? current + 1 : 0;
    if (exit != kExitEnter) return 0;
    const long t = archives::whole(typed);
    if (t < 0 || t > count + 1) return -1;
    return t == 0 ? count + 1 : t;
}

}  // namespace qira::framework
