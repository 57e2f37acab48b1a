#pragma once

// The program's identity: the names it gives the toolkit, the vendor whose name
// forms the legacy registry key, and the page the processor check offers.
//
// These are macros on purpose: the processor check uses them before the C
// runtime has started, so they must be plain string literals that can be
// joined at compile time (narrow and wide alike).

#define ORVANTA_APP_NAME "Orvanta"
#define ORVANTA_APP_DISPLAY_NAME "Orvanta"
// The maker's web domain.
#define ORVANTA_VENDOR_NAME "orvanta.example"
// The maker's web address, shown in the About box.
#define ORVANTA_WEB_ADDRESS "https://" ORVANTA_VENDOR_NAME
// Where the build for processors without AVX2 is offered.
#define ORVANTA_DOWNLOAD_URL ORVANTA_WEB_ADDRESS "/download/compatibility"

#define ORVANTA_WIDEN_LITERAL(text) L"" text
