#pragma once

namespace hooves::terminal {

// How many columns a line printed on the file descriptor may take: the terminal's width when
// it is one, else $COLUMNS when that is a number, else 80.
int line_width(int fd);

}  // namespace hooves::terminal
