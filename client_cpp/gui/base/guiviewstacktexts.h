#pragma once

// The view stacks of the toolkit show titles and button captions looked up in
// the skins' texts; the toolkit cannot see the skins, so the program hands it
// the look-up once at start, before the first view stack is built.

namespace Poker {
namespace gui {

void installViewStackTexts();

}  // namespace gui
}  // namespace Poker
