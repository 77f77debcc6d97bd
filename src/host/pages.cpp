/*
 * Looks a request's address up in a fixed table of pages compiled into the program; the table is
 * static, so a pointer to an entry stays valid.
 */
#include "host/pages.h"

#include <array>

#include "host/page_bytes.h"

namespace hooves::host {

namespace {

template <std::size_t n>
constexpr std::string_view bytes_of(const char (&bytes)[n]) {
  // The length is the array's own, with no search for a zero, so a zero byte in a page does not
  // cut it short.
  return {bytes, n};
}

struct addressed_page {
  std::string_view target;
  page_file file;
};

constexpr std::string_view html = "text/html; charset=utf-8";

const std::array<addressed_page, 5> pages = {{
    {"/", {html, bytes_of(page_bytes::phone_html)}},
    {"/screen", {html, bytes_of(page_bytes::screen_html)}},
    {"/table.css", {"text/css; charset=utf-8", bytes_of(page_bytes::table_css)}},
    {"/table.js", {"text/javascript; charset=utf-8", bytes_of(page_bytes::table_js)}},
    {"/painter.js", {"text/javascript; charset=utf-8", bytes_of(page_bytes::painter_js)}},
}};

}  // namespace

const page_file* find_page(std::string_view target) {
  // The query is the page's own business; the address alone picks the page.
  target = target.substr(0, target.find('?'));
  // The match is exact: "/table.js?v=2" is looked up as "/table.js", while "/table.js/" finds
  // nothing.
  for (const addressed_page& page : pages) {
    if (page.target == target) return &page.file;
  }
  return nullptr;
}

}  // namespace hooves::host
