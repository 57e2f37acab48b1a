#include "views/gtk/PangoLineSet.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <gdk/gdk.h>
#include <pango/pangocairo.h>

#include <climits>
#include <string>

namespace Orvanta {

namespace {

// Letters written right to left (Hebrew, Arabic and the scripts near them,
// their presentation forms and the historic right-to-left blocks), and the
// marks and controls that start right-to-left text.
bool IsRightToLeft(wxUint32 code)
{
    return (code >= 0x0590 && code <= 0x08FF) || (code >= 0xFB1D && code <= 0xFDFF) ||
           (code >= 0xFE70 && code <= 0xFEFF) || (code >= 0x10800 && code <= 0x10FFF) ||
           (code >= 0x1E800 && code <= 0x1EFFF) || code == 0x061C || code == 0x200F || code == 0x202B ||
           code == 0x202E || code == 0x2067 || code == 0x2068;
}

// Letters of the left-to-right scripts whose shapes join their neighbours
// (Mongolian, Phags-pa).
bool IsJoiningLeftToRight(wxUint32 code)
{
    return (code >= 0x1800 && code <= 0x18AF) || (code >= 0xA840 && code <= 0xA877) ||
           (code >= 0x11660 && code <= 0x1167F);
}

// Whether a text may start with the character: a mark or a format character
// shapes with what comes before it (alone, a mark gets a dotted circle to
// sit on; after another paragraph it does not).
bool CanStart(wxUint32 code)
{
    switch (g_unichar_type(static_cast<gunichar>(code))) {
    case G_UNICODE_NON_SPACING_MARK:
    case G_UNICODE_SPACING_MARK:
    case G_UNICODE_ENCLOSING_MARK:
    case G_UNICODE_FORMAT:
        return false;
    default:
        return true;
    }
}

// Whether the text, as a paragraph among others, is laid out exactly as it
// is alone: one line whose direction owes nothing to the paragraphs before
// it, and whose shapes owe nothing to the text around it.
bool LaysOutAsAlone(const wxString& text)
{
    if (!text.empty() && !CanStart((*text.begin()).GetValue())) {
        return false;
    }
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUint32 code = (*it).GetValue();
        if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029 || IsRightToLeft(code) ||
            IsJoiningLeftToRight(code)) {
            return false;
        }
    }
    return true;
}

}  // namespace

struct PangoLineSet::Layout {
    struct Line {
        PangoLayoutLine* line = nullptr;  // null: not in the set
        wxSize extent;
        int left = 0;      // the line's logical left edge, in Pango units
        int baseline = 0;  // from the top of the text, in Pango units
    };

    ~Layout()
    {
        if (pango != nullptr) {
            g_object_unref(pango);
        }
    }

    cairo_t* context = nullptr;
    PangoLayout* pango = nullptr;
    std::vector<Line> lines;
};

PangoLineSet::PangoLineSet(wxDC& dc, const std::vector<wxString>& texts) : layout(std::make_unique<Layout>())
{
    layout->lines.resize(texts.size());
    wxGraphicsContext* graphics = dc.GetGraphicsContext();
    const wxFont& font = dc.GetFont();
    if (graphics == nullptr || !font.IsOk() || font.GetUnderlined() || font.GetStrikethrough()) {
        return;
    }
    layout->context = static_cast<cairo_t*>(graphics->GetNativeContext());
    if (layout->context == nullptr) {
        return;
    }

    // One paragraph per text that can share the layout, and where each
    // begins, in bytes.
    struct Paragraph {
        int start;
        std::size_t text;
    };
    std::vector<Paragraph> paragraphs;
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!LaysOutAsAlone(texts[i])) {
            continue;
        }
        const wxScopedCharBuffer utf8 = texts[i].utf8_str();
        if (joined.size() + utf8.length() + 1 > static_cast<std::size_t>(INT_MAX)) {
            break;
        }
        paragraphs.push_back(Paragraph{static_cast<int>(joined.size()), i});
        joined.append(utf8.data(), utf8.length());
        joined.push_back('\n');
    }
    if (joined.empty()) {
        return;
    }
    joined.pop_back();

    // The font as the toolkit's cairo drawing scales it: by the screen's
    // font resolution against 96 dpi.
    GdkScreen* screen = gdk_screen_get_default();
    const float scaling = screen != nullptr ? float(gdk_screen_get_resolution(screen) / 96.0) : 1.0f;
    const wxFont used = scaling == 1.0f ? font : font.Scaled(scaling);
    layout->pango = pango_cairo_create_layout(layout->context);
    pango_layout_set_font_description(layout->pango, used.GetNativeFontInfo()->description);
    pango_layout_set_text(layout->pango, joined.data(), static_cast<int>(joined.size()));

    // Each text owns the lines that begin inside its paragraph: exactly
    // one, or it is left out.
    std::vector<int> owned(texts.size(), 0);
    std::size_t paragraph = 0;
    for (GSList* item = pango_layout_get_lines_readonly(layout->pango); item != nullptr; item = item->next) {
        auto* line = static_cast<PangoLayoutLine*>(item->data);
        while (paragraph + 1 < paragraphs.size() && paragraphs[paragraph + 1].start <= line->start_index) {
            ++paragraph;
        }
        const std::size_t text = paragraphs[paragraph].text;
        ++owned[text];
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        Layout::Line& entry = layout->lines[text];
        entry.line = line;
        // A layout of the text alone is the line with its top at 0: the
        // DC's pixel size of it rounds that outwards. The DC measures no
        // text as nothing at all.
        entry.extent = texts[text].empty()
                           ? wxSize()
                           : wxSize(PANGO_PIXELS_CEIL(logical.x + logical.width) - PANGO_PIXELS_FLOOR(logical.x),
                                    PANGO_PIXELS_CEIL(logical.height));
        entry.left = logical.x;
        entry.baseline = -logical.y;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (owned[i] != 1) {
            layout->lines[i].line = nullptr;
        }
    }
}

PangoLineSet::~PangoLineSet() = default;

bool PangoLineSet::Holds(std::size_t i) const
{
    return i < layout->lines.size() && layout->lines[i].line != nullptr;
}

wxSize PangoLineSet::Extent(std::size_t i) const
{
    return layout->lines[i].extent;
}

void PangoLineSet::Draw(std::size_t i, int x, int y, const wxColour& colour, const wxRect& clip) const
{
    const Layout::Line& entry = layout->lines[i];
    cairo_t* context = layout->context;
    cairo_save(context);
    cairo_rectangle(context, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(context);
    cairo_set_source_rgba(context, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_move_to(context, x + static_cast<double>(entry.left) / PANGO_SCALE,
                  y + static_cast<double>(entry.baseline) / PANGO_SCALE);
    pango_cairo_show_layout_line(context, entry.line);
    cairo_restore(context);
}

}  // namespace Orvanta
