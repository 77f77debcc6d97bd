#pragma once

#include "platform/file_reader.h"
#include "platform/keyboard.h"
#include "platform/pacer.h"
#include "platform/random_source.h"
#include "platform/text_screen.h"

namespace hooves::platform {

// The services a game draws on, supplied by a front end.
struct services {
  text_screen& screen;
  keyboard& keys;
  random_source& random;
  file_reader& files;
  pacer& pace;
};

}  // namespace hooves::platform
