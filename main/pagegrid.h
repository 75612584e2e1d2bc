#pragma once

// The grid the solid pages' rows keep, in layout pixels: the sphere page's
// designed row ("Diameter:" and its field) and the places the pages' added
// controls take from it. Kept in one place so that the Shapes page's rows
// line up with the sphere page's, and a change to one moves both.
namespace pagegrid {

// The captions' left edge, and the designed first field's left and width.
constexpr int captionLeft = 16;
constexpr int fieldLeft = 79;
constexpr int fieldWidth = 121;
// The designed fields' top and height, and the captions' drop below a
// field's top.
constexpr int fieldTop = 17;
constexpr int fieldHeight = 26;
constexpr int captionDrop = 2;
// The gap from a caption to its field, and from one group to the next.
constexpr int captionGap = 6;
constexpr int groupGap = 15;
// The row under the designed fields, 18 pixels high: room for a line of
// text or a check box, not for a field.
constexpr int lowerTop = 43;
constexpr int lowerHeight = 18;
// The page's foot, where the pager's frame covers its last two rows at a
// scale of 2, and the room kept at its right.
constexpr int footRows = 2;
constexpr int rightMargin = 4;

} // namespace pagegrid
