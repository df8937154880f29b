#pragma once
// Identifiers of the resources compiled into tarvo.exe (tarvo.rc), shared with the code that
// loads them.

#define TARVO_ICON_ID 1
#define TARVO_FIRST_PICTURE_ID 2

#ifdef __cplusplus
namespace tarvo::win32 {
inline constexpr int kIconId = TARVO_ICON_ID;
inline constexpr int kFirstPictureId = TARVO_FIRST_PICTURE_ID;
} // namespace tarvo::win32
#endif
