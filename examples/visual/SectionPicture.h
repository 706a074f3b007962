#pragma once
// The drawing of the editor: the section filled with bands of the stress it carries (tension red,
// compression blue), the neutral axis, the centroid, the dimensions, the check points with their
// numbers, the load, and a legend of the bands. Drawn on a bitmap with the platform's canvas.
#include <vector>

#include "EditorDocument.h"
#include "platform/vcl/Graphics.h"

namespace visual {

// Draws into ABitmap, keeping its size. AHighlighted marks the check points drawn with a ring (the
// rows selected in the table); it may be shorter than the list of points.
void DrawSectionPicture(vcl::TBitmap& ABitmap, const TEditorDocument& ADocument,
                        const section::TSectionResults& AResults, const std::vector<bool>& AHighlighted);

}  // namespace visual
