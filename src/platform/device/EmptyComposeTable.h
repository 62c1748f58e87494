#pragma once

namespace busway {

// SDL opens an X input method for typed text, and Xlib's own method first parses the locale's
// whole compose table (thousands of lines, a good part of connecting to the display). The game
// reads keys, never typed text: while one of these lives, the table Xlib reads is an empty one
// (XCOMPOSEFILE names /dev/null), unless the player names a compose file of their own.
// Make it before other threads start, as changing the environment under a reader is unsafe;
// its end takes the variable away again, so programs the game starts later get their own table.
class EmptyComposeTable {
  public:
    EmptyComposeTable();
    ~EmptyComposeTable();
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

  private:
    bool set_ = false;  // the variable is ours to take away
};

}  // namespace busway
