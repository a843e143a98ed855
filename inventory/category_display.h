#pragma once
// The chosen category: its name and picture beside the category picker, and the category
// pictures of the parts list.
#include "toolkit/bitmap.h"

#include <cstdint>
#include <memory>
#include <string>

// The picture being loaded, kept between category changes.
extern std::unique_ptr<TBitmap> WorkBitmap;

// The category's name as the category picker lists it; empty for a number it does not list.
std::string CategoryName(int32_t category);
std::string PicturePrefix(int32_t n);
void LoadCategoryPictures();
void ShowCategory();
// Moves the category picker to another row; the picture beside it goes with it.
void MoveCategoryPicker(int top);
// Forgets the pictures of an earlier window.
void ResetCategoryDisplay();
