// The translations built into the program, one catalog per language,
// generated from po/*.po by tools/po_to_cpp.py.
#pragma once

#include <span>
#include <string_view>

namespace matice::messages {

struct CatalogEntry {
  std::string_view english;
  std::string_view translation;  // UTF-8
};

struct Catalog {
  std::string_view language;              // "sk", as the file po/sk.po
  std::span<const CatalogEntry> entries;  // sorted by english, byte by byte
};

std::span<const Catalog> Catalogs();

}  // namespace matice::messages
