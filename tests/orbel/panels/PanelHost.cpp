/*
 * Sends each WM_USER message posted to the host window into its list, and writes the halves JPEG
 * into the scratch folder.
 */
#include "PanelHost.h"

#include "support/ImageSamples.h"

BEGIN_MESSAGE_MAP(PanelHost, CWnd)
    ON_MESSAGE(WM_USER, OnUser)
END_MESSAGE_MAP()

std::string PanelTest::WriteHalvesJpegFile(const std::string& name)
{
    const std::filesystem::path path = Scratch() / name;
    orbel::test::WriteHalvesJpeg(path);
    return path.string();
}
