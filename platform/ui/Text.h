// A plain UI text label: its text is shown exactly as written (no markup), in its rectangle on a
// canvas, wrapped at the rectangle's width when `wrap` is set, "\n" (or "\r\n", "\r") breaking
// lines. See TextLabel.h for the shared fields.
#pragma once

#include "platform/ui/TextLabel.h"

namespace casita {

class Text : public UITextLabel {
  CASITA_COMPONENT(Text)

 public:
  bool ReadsMarkup() const override { return false; }
};

}  // namespace casita
