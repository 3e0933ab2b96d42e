#pragma once

// Where the pictures of the card faces, card backs, table backgrounds and
// felts come from: a folder shared by every table skin, one sub-folder per
// selected card or background skin.

#include "tvl/Core/StringUtf8.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace gui {
class CResLoader;

// The source of the picture element `img` inside `folder`: its "src", a plain
// file name first taking the folders of the "rpath" elements of the element's
// parent and its ancestors, joined to `folder` with one "/". Empty when the
// element is null or has no "src" (the element's own attributes then serve).
tvl::base::CStringUtf8 sharedImageSource(const CResLoader& loader, const tvl::base::xml::CXmlElem& img,
                                         const tvl::base::CStringUtf8& folder);

// The source of the picture of card node `child` under the cards node, in the
// selected card face skin's folder; empty when the node's "img" has no "src".
// The node itself is required.
tvl::base::CStringUtf8 resolveCardFaceSource(const CResLoader& loader, const tvl::base::CStringUtf8& cardsPath,
                                             const tvl::base::CStringUtf8& faceFolder,
                                             const tvl::base::CStringUtf8& child);

}  // namespace gui
}  // namespace Poker
