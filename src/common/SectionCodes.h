#pragma once
// The hospital's codes for the sections and places this program deals with, as they are stored
// (revenue codes of tbKRAVRequest, tbRadioOptions and the patient search; the stock location of a
// charge). Compare and store these, never the bare letters.
#include <QLatin1String>

namespace sections {

// Revenue codes of the imaging sections.
inline constexpr QLatin1String kXRay("XR");         // x-ray: its charge lines carry films
inline constexpr QLatin1String kUltrasound("US");   // general ultrasound
inline constexpr QLatin1String kCTScan("CT");       // C.T. scan
inline constexpr QLatin1String kWomensCare("WC");   // this section: obstetric and gynaecologic ultrasound
inline constexpr QLatin1String kMammography("XM");  // the revenue code a mammography examination is searched under

// The stock location of central supply: supplies charged from it post to the "CS" stock card,
// any other location's to the pharmacy's ("PH").
inline constexpr QLatin1String kCentralSupplyLocation("233");

}  // namespace sections
