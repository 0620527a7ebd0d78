#pragma once
// Horizontal text alignment, shared by controls, text drawing and markup.

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
