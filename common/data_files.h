#pragma once
// Names of the files in the data folder.
inline constexpr const char* StockFileName = "main.dat";
inline constexpr const char* VocabularyFileName = "strings.dat";
inline constexpr const char* CategoryFileName = "components.lst";
