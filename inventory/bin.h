#pragma once
// The bin of wanted parts and its match against the stock.
#include <cstdint>
#include <string>

void AddBinRow(const std::string& status, uint8_t category, const std::string& name,
               const std::string& needed, const std::string& description, int32_t available,
               const std::string& found);
uint32_t SelectionQuantity();
void RateBinRow(int32_t row, uint32_t available);
void FindBinParts();
