// The engine library's window calls, reached from a translation unit of their own: the library and the mirror
// each name a colour type MW_COLOR, so the two headers never meet in one file.
#pragma once

#include <cstdint>

class MANWIN;

namespace torbell_window
{
// A window of windowWidth x windowHeight pixels over the world (0, 0) to (width, height); a size of 0 lets the
// library fit the world into its default screen box.
MANWIN* Create(const char* title, int windowWidth, int windowHeight, double width, double height);
MANWIN* Clone(MANWIN* window, const char* name);
void PenColor(MANWIN* window, int color);
void TextColor(MANWIN* window, int color);
void BrushColor(MANWIN* window, int color);
void TextFont(MANWIN* window, const char* face);
void TextSize(MANWIN* window, float size);
void Text(MANWIN* window, double x, double y, const char* text);
void Move(MANWIN* window, double x, double y);
void Draw(MANWIN* window, double x, double y);
void Update(MANWIN* window);
// Reads the pixels behind the store's image handle and draws them; false when that cannot be done.
bool DrawStoreImage(MANWIN* window, uint32_t storeImageHandle);
} // namespace torbell_window
