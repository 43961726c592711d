/*
 * Fills the print choices: the constructor puts in three built-in entries without a file, and add
 * appends library prints behind them.
 */
#include "app/library/print_profile_list.h"

PrintProfileList::PrintProfileList()
    : vector{{.id = "linear", .caption = "Linear"},
             {.id = "cineon_film_log", .caption = "Cineon Film Log", .cineonPrintSpace = true},
             {.id = "glossy_paper", .caption = "Kodak Endura Glossy Paper", .compensatePaper = false}} {}

// The flags not named here keep their defaults, so normalize and compensatePaper are true.
void PrintProfileList::add(const velantor::platform::ProfileRecord& print) {
  push_back({.id = print.id, .caption = print.caption, .localPath = print.local_path, .allowTargetWhite = true});
}
