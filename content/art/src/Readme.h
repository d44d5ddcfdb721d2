// The art's README: conventions plus a table of every sprite, written from the sprite list.
#pragma once

#include <string>

#include "Sprite.h"

namespace casita::art {

bool WriteReadme(const JobList& jobs, const std::string& file);

}  // namespace casita::art
