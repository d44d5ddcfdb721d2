// A UI text label that reads markup, so that parts of its text can be bold, coloured or links.
//
// Markup (tag names in any case; a tag that is not one of these is shown as written, so "a < b"
// needs no escaping):
//   <b>bold</b>   <i>italic</i>               styles nest and combine
//   <color=#rrggbb>..</color>                   also #rrggbbaa and red green blue white black
//   <color="#3c78ff">..</color>                 yellow orange purple; colours nest
//   <link="id">text</link>  or <link=id>       the characters in between form a link with that id
//   <br>                                        a line break, as "\n" is
// Links are numbered 0, 1, 2... in the order they open; they do not nest (a new <link> ends the
// open one). Character indices count what is shown: markup removed; spaces and line breaks count.
// So that links look like links on a touch screen, where nothing hovers, `colorLinks` gives their
// characters `linkColor` (unless a <color> tag says otherwise) and `underlineLinks` draws a line
// under them in their colour. Both are off unless the scene turns them on.
//
//   RichText& t = ...;  t.text = "Read <link=\"privacy\">our policy</link> or <link=\"store\">rate us</link>";
//   int i = t.FindLinkAt(Input::pointerPosition());   // 0, 1 or -1
//   if (i >= 0) Open(t.LinkId(i));
//   auto saved = t.SetLinkColor(i, hover);  ...  t.RestoreLinkColors(i, saved);
#pragma once

#include "platform/ui/TextLabel.h"

namespace casita {

class RichText : public UITextLabel {
  CASITA_COMPONENT(RichText)

 public:
  bool colorLinks = false;
  Color linkColor{0.114f, 0.310f, 0.749f, 1.0f};  // 29, 79, 191: a deep blue, apart from the hover blue
  bool underlineLinks = false;

  bool ReadsMarkup() const override { return true; }
  std::optional<Color> LinkColor() const override {
    return colorLinks ? std::optional<Color>(linkColor) : std::nullopt;
  }
  bool UnderlinesLinks() const override { return underlineLinks; }
  void Reflect(Reflector& r) override;
};

}  // namespace casita
