// The faces the game's windows and dialogs are laid out with are there as themselves, not as a
// substitute of other widths: on Windows always; under Wine only when the test stage has put Debian's
// fonts-wine into the prefix (tests/windows/wine/prefix.sh), without which Wine hands out Liberation
// Sans for "MS Sans Serif" and "Tahoma".
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

std::wstring faceGiven(const wchar_t* asked) {
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, asked);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return face;
}

} // namespace

TEST(Fonts, TheDialogsFacesAreThemselves) {
    for (const wchar_t* face : {L"MS Sans Serif", L"Tahoma"})
        EXPECT_EQ(faceGiven(face), face);
}
