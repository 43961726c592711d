#pragma once

/// The width of the columns on both sides of the preview, and of the tools and lists in them.
inline constexpr int side_panel_width = 250;
