/*
 * Writes the treemap's words: the lines on a tile, the lines of the hover card, and the message
 * for a lost zoom. Tiles are limited by measured width and by height, while cards list everything
 * that applies. Merged areas take their own path in both, because they stand for several
 * classifiers and have no single row to read. Card times follow the display unit shared by the
 * views.
 */
#include "views/logic/TreemapTexts.h"

#include "views/logic/NumberText.h"
#include "views/logic/PieRanking.h"
#include "views/logic/TimeUnits.h"

#include <cmath>

namespace Orvanta {

std::string TreemapShareText(const TreemapItem& item)
{
    return FixedText(100.0 * item.share, 2) + "%";
}

std::vector<std::string> TreemapTileLines(const TreemapItem& item, double width, double height,
                                          const TreemapTileMetrics& metrics, const TextWidthMeasure& measure)
{
    std::vector<std::string> lines;
    // Written as negated "greater than" so that a size that is not a number also shows nothing.
    if (!(width > metrics.minWidth) || !(height > metrics.minHeight)) {
        return lines;
    }
    const double room = width - 2 * metrics.padX;
    // Only the top padding counts. With the default metrics two lines need 2 + 2 x 14 = 30 pixels
    // and three need 44.
    const auto fits = [&](int count) { return metrics.padY + count * metrics.lineHeight <= height; };
    lines.push_back(FitLabel(item.Label(), room, measure));
    const std::string share = TreemapShareText(item);
    if (!fits(2) || measure(share) > room) {
        return lines;
    }
    // The merged test must come first, since it keeps the row from being read for a merged area. A
    // classifier without a name already shows its key as the label.
    const bool named = !item.IsMerged() && !ClassifierDisplayName(*item.row).empty();
    if (named && fits(3)) {
        std::string key = item.KeyText();
        // A key that is too wide is dropped, and the share then moves up to the second line.
        if (measure(key) <= room) {
            lines.push_back(std::move(key));
        }
    }
    lines.push_back(share);
    return lines;
}

std::vector<std::string> TreemapCardLines(const TreemapItem& item, const TreemapZoom& shown, const TreemapZoom& target,
                                          const TurnoverCardNotes& notes)
{
    std::vector<std::string> lines;
    const std::string share = FixedText(100.0 * item.share, 2) + "% of tick budget";
    if (item.IsMerged()) {
        lines.push_back(item.Label());
        lines.emplace_back("each too small to show on its own");
        lines.push_back(share);
    } else {
        const ClassifierStats& row = *item.row;
        lines.push_back(KeyAndNameLabel(row));
        lines.push_back(FixedText(row.updatesPerTick, 2) + " updates per tick (" + IntegerText(row.totalUpdates) +
                        " total)");
        // Without updates there is no meaningful time per update, so the line is left out instead
        // of showing "N/A".
        if (row.totalUpdates > 0 && std::isfinite(row.timePerUpdate)) {
            const TimeDisplay& time = CurrentTimeDisplay();
            // A time of 0.02 reads "2% of the base tick budget per update" in base ticks and "1 ms
            // per update" in milliseconds at 50 ms a tick.
            lines.push_back(time.unit == TimeUnit::BaseTicks
                                ? GeneralText(100.0 * row.timePerUpdate, 3) + "% of the base tick budget per update"
                                : TimeWithUnitText(row.timePerUpdate, time) + " per update");
        }
        lines.push_back(share);
        lines = notes.With(std::move(lines), row.classifier);
    }
    // Equal zooms mean a click changes nothing, so no hint is added; a target showing the whole
    // page gets none either.
    if (target != shown) {
        if (target.level == TreemapZoom::Level::Family) {
            lines.push_back("Click to show the genera of family " + std::to_string(target.family));
        } else if (target.level == TreemapZoom::Level::Genus) {
            lines.push_back("Click to show the classifiers of genus " + std::to_string(target.family) + ' ' +
                            std::to_string(target.genus));
        }
    }
    return lines;
}

std::string TreemapZoomLostText(const TreemapZoom& wanted, const TreemapZoom& held)
{
    if (wanted == held || !wanted.IsZoomed()) {
        return {};
    }
    // Only the genus is named as lost if its family is still held. If wanted was genus 2 21 and
    // nothing is held, the message names family 2.
    const bool genusLost = wanted.level == TreemapZoom::Level::Genus && held.level == TreemapZoom::Level::Family;
    const std::string lost = genusLost ? "Genus " + std::to_string(wanted.family) + ' ' + std::to_string(wanted.genus)
                                       : "Family " + std::to_string(wanted.family);
    const std::string back = held.IsZoomed() ? "family " + std::to_string(held.family) : "all families";
    return lost + " isn't among the classifiers shown: back to " + back + ".";
}

}  // namespace Orvanta
