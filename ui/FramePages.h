#pragma once

// The classes behind the main window's views. A page whose view is not built
// yet is a PlaceholderPage; when a view lands, its alias here and its line in
// OrvantaFrame::BuildPanels change, and nothing else.

#include "ui/PlaceholderPage.h"

using SummaryPage = PlaceholderPage;
using TablePage = PlaceholderPage;
using PiePage = PlaceholderPage;
using BarPage = PlaceholderPage;
using TreemapPage = PlaceholderPage;
using ScatterPage = PlaceholderPage;
