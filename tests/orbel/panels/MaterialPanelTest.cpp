// The material panel: material <-> panel conversions, what each edit posts,
// rejected input, colour and texture choice, the swatches.
#include "PanelHost.h"

#include "orbel/panels/DialogMtr.h"
#include "orbel/panels/PanelMessages.h"
#include "orbel/resources/Resource.h"
#include "support/Image.h"

#include <model/Material.h>
#include <testsupport/ControlInput.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The filter the file dialog must show when browsing for a texture: label and pattern pairs
// separated by bars, ending with two bars.
constexpr char kTextureFilterShown[] =
    "Open: All Formats |*.bmp;*.jpg;*.tga;*.png;*.dds|JPEG File (*.jpg)|*.jpg|BMP Image File (*.bmp)|*.bmp|"
    "Targa Image File (*.tga)|*.tga|PNG Image File (*.png)|*.png|DirectDraw Surface (*.dds)|*.dds|"
    "All Files (*.*)|*.*||";

// Descriptions of the recorded modals of the given kind, in the order they appeared.
std::vector<std::string> AppearancesOf(const char* kind)
{
    std::vector<std::string> seen;
    for (const auto& appearance : orbel::modal::Appearances())
        if (appearance.kind == kind)
            seen.push_back(appearance.description);
    return seen;
}

// Creates and shows a cDialogMtr in the host and drops the posts that creation made, so each test
// sees only its own.
class MaterialPanelTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_TRUE(panel.CreatePanel(&host));
        panel.ShowWindow(SW_SHOW);
        host.TakePosts();
    }

    HWND Control(int id) const { return ::GetDlgItem(panel.GetSafeHwnd(), id); }

    // The swatches are owner-drawn: a mouse click, whose repaint also asks
    // for a draw.
    void ClickSwatch(int id) { orbel::test::Click(Control(id), orbel::test::Button::Left, {5, 5}); }
    // Drops FM_DRAW_MATERIAL posts, which repaints send at times the test does not control.
    PostedCodes TakePostsButDraws()
    {
        PostedCodes kept;
        for (const PostedCode& post : host.TakePosts())
            if (post.first != FM_DRAW_MATERIAL)
                kept.push_back(post);
        return kept;
    }

    // Text of a control as the panel currently shows it.
    std::string TextOf(int id) const
    {
        CString text;
        panel.GetDlgItemText(id, text);
        return static_cast<LPCSTR>(text);
    }

    // Shows the material as the frame does and drops what that posted.
    void Show(const cMaterial& material)
    {
        panel.LoadMaterialToDialog(material);
        host.TakePosts();
    }

    // A default material; the expectations show its name is "UnNamed Material".
    cMaterial material;
    cDialogMtr panel;
};

TEST_F(MaterialPanelTest, ShowingAMaterialConvertsItAndPostsOnlyADraw)
{
    material.SetName("Copper");
    // Colours scale by 255: 1.0 gives 255, 0.5 gives 127.5, 0.25 gives 63.75; alpha 0.335 x 100 =
    // 33.5 shows as 33.
    material.m_pMaterial->Ambient = {1.0f, 0.5f, 0.25f, 0.335f};
    material.m_pMaterial->Diffuse = {2.0f, 0.0f, 0.0f, 1.0f};
    // Power 12.9 is truncated to 12 in the panel.
    material.m_pMaterial->Power = 12.9f;

    panel.LoadMaterialToDialog(material);
    EXPECT_EQ(panel.m_Ambient[0], 255.0f);
    EXPECT_EQ(panel.m_Ambient[1], 127.5f);
    EXPECT_EQ(panel.m_Ambient[2], 63.75f);
    EXPECT_EQ(panel.m_Diffuse[0], 510.0f) << "components above 1.0 survive";
    EXPECT_EQ(panel.m_AmbientAlpha, 33) << "alpha x 100, truncated";
    EXPECT_EQ(panel.m_DiffuseAlpha, 100);
    EXPECT_EQ(panel.m_Power, 12);
    EXPECT_EQ(TextOf(IDC_MATERIAL_NAME), "Copper");
    EXPECT_EQ(TextOf(IDC_AMBIENT_ALPHA), "33");
    EXPECT_EQ(TextOf(IDC_MATERIAL_POWER), "12");

    // Looking at a material must not round it to what the panel shows.
    EXPECT_EQ(host.TakePosts(), (PostedCodes{{FM_DRAW_MATERIAL, 0}}));
    // The material still holds 0.335 and 12.9 after being shown.
    EXPECT_EQ(material.m_pMaterial->Ambient.a, 0.335f);
    EXPECT_EQ(material.m_pMaterial->Power, 12.9f);
}

TEST_F(MaterialPanelTest, ApplyWritesThePanelBackInTheMaterialsScale)
{
    material.m_pMaterial->Ambient = {1.0f, 0.5f, 0.0f, 0.335f};
    material.m_pMaterial->Diffuse = {2.0f, 0.0f, 0.0f, 1.0f};
    material.m_pMaterial->Power = 12.9f;
    Show(material);

    // Apply multiplies colours by 0.003921569 and alpha by 0.01: 255 x 0.003921569 gives exactly
    // 1.0, and 33 x 0.01 gives 0.33, not the earlier 0.335.
    ASSERT_TRUE(panel.ApplyDialogToMaterial(material));
    const D3DMATERIAL8& record = *material.m_pMaterial;
    EXPECT_EQ(record.Ambient.r, 255.0f * 0.003921569f);
    EXPECT_EQ(record.Ambient.r, 1.0f);
    EXPECT_EQ(record.Ambient.g, 127.5f * 0.003921569f);
    EXPECT_EQ(record.Ambient.a, 33 * 0.01f);
    EXPECT_FLOAT_EQ(record.Diffuse.r, 2.0f);
    // The truncated power 12 is written back, so the .9 is lost.
    EXPECT_EQ(record.Power, 12.0f);
    EXPECT_EQ(material.GetName(), "UnNamed Material");
    EXPECT_EQ(host.TakePosts(), (PostedCodes{{FM_DRAW_MATERIAL, 0}}));
}

TEST_F(MaterialPanelTest, TypingPostsAnApplyAndPowersUpTo500PassWhileTheArrowsStopAt100)
{
    Show(material);
    // Each typed edit posts one FM_APPLY_MATERIAL; the material itself changes only in
    // ApplyDialogToMaterial.
    orbel::test::TypeIntoEdit(Control(IDC_MATERIAL_NAME), "Glass");
    EXPECT_EQ(host.TakePosts(), (PostedCodes{{FM_APPLY_MATERIAL, 0}}));
    // 300 is above the spin arrows' limit, yet typed values up to 500 pass validation with no
    // message.
    orbel::test::TypeIntoEdit(Control(IDC_MATERIAL_POWER), "300");
    EXPECT_EQ(host.TakePosts(), (PostedCodes{{FM_APPLY_MATERIAL, 0}}));

    ASSERT_TRUE(panel.ApplyDialogToMaterial(material));
    EXPECT_EQ(material.GetName(), "Glass");
    EXPECT_EQ(material.m_pMaterial->Power, 300.0f);
    EXPECT_TRUE(orbel::test::MessageBoxTexts().empty());

    orbel::test::TypeIntoEdit(Control(IDC_MATERIAL_POWER), "99");
    // Two up clicks from 99 stop at 100.
    orbel::test::ClickUpDown(Control(IDC_MATERIAL_POWER_SPIN), true);
    orbel::test::ClickUpDown(Control(IDC_MATERIAL_POWER_SPIN), true);
    EXPECT_EQ(TextOf(IDC_MATERIAL_POWER), "100");
    // An arrow click on the alpha spin also posts an apply, last in the queue.
    orbel::test::ClickUpDown(Control(IDC_AMBIENT_ALPHA_SPIN), false);
    EXPECT_EQ(host.TakePosts().back(), (PostedCode{FM_APPLY_MATERIAL, 0}));
}

TEST_F(MaterialPanelTest, RejectedNumbersShowTheFrameworksMessageAndLeaveTheMaterialAlone)
{
    material.m_pMaterial->Ambient.a = 0.5f;
    material.m_pMaterial->Power = 40.0f;
    Show(material);
    orbel::test::TypeIntoEdit(Control(IDC_MATERIAL_NAME), "Renamed");
    // 150 is outside the 0 to 100 alpha range.
    orbel::test::TypeIntoEdit(Control(IDC_AMBIENT_ALPHA), "150");

    // Each rejected apply shows one message box, scripted here to be closed with OK.
    orbel::test::ScriptMessageBox(IDOK);
    EXPECT_FALSE(panel.ApplyDialogToMaterial(material));
    // An empty edit fails with the plain integer message instead.
    orbel::test::TypeIntoEdit(Control(IDC_AMBIENT_ALPHA), "");
    orbel::test::ScriptMessageBox(IDOK);
    EXPECT_FALSE(panel.ApplyDialogToMaterial(material));

    EXPECT_EQ(orbel::test::MessageBoxTexts(),
              (std::vector<std::string>{"Please enter an integer between 0 and 100.", "Please enter an integer."}));
    // A failed apply writes nothing, not even the good name typed before the bad alpha.
    EXPECT_EQ(material.GetName(), "UnNamed Material");
    EXPECT_EQ(material.m_pMaterial->Ambient.a, 0.5f);
    EXPECT_EQ(panel.m_AmbientAlpha, 50) << "the fields keep the last good values";
    EXPECT_EQ(panel.m_Name, "UnNamed Material");

    // Once alpha is valid, the name typed earlier goes through as well.
    orbel::test::TypeIntoEdit(Control(IDC_AMBIENT_ALPHA), "20");
    ASSERT_TRUE(panel.ApplyDialogToMaterial(material));
    EXPECT_EQ(material.GetName(), "Renamed");
    EXPECT_EQ(material.m_pMaterial->Ambient.a, 20 * 0.01f);
}

TEST_F(MaterialPanelTest, ColourButtonsStartFromTheSwatchAndPostOnlyWhenAColourIsChosen)
{
    // Specular red 2.0 x 255 = 510, whose low 8 bits are 254.
    material.m_pMaterial->Specular = {2.0f, 0.2f, 0.0f, 1.0f};
    Show(material);

    // A cancelled colour dialog posts nothing but draws.
    orbel::test::ScriptColorDialogCancel();
    ClickSwatch(IDC_SPECULAR_SWATCH);
    EXPECT_TRUE(TakePostsButDraws().empty());

    orbel::test::ScriptColorDialog(RGB(10, 20, 30));
    ClickSwatch(IDC_DIFFUSE_SWATCH);
    // The chosen RGB is stored on the panel's 0 to 255 scale: 10, 20, 30.
    EXPECT_EQ(TakePostsButDraws(), (PostedCodes{{FM_APPLY_MATERIAL, 0}}));
    EXPECT_EQ(panel.m_Diffuse[0], 10.0f);
    EXPECT_EQ(panel.m_Diffuse[1], 20.0f);
    EXPECT_EQ(panel.m_Diffuse[2], 30.0f);
    // 510 shows its low 8 bits; 0.2 x 255 = 51.
    EXPECT_EQ(AppearancesOf(orbel::modal::kColorDialog).front(), "RGB(254, 51, 0)");
}

TEST_F(MaterialPanelTest, SwatchesShowTheLowBitsOfThePanelsColours)
{
    material.m_pMaterial->Ambient = {1.0f, 0.0f, 0.0f, 1.0f};
    // Emissive red 2.0 gives 510, shown as 254; green 1.0 gives 255.
    material.m_pMaterial->Emissive = {2.0f, 1.0f, 0.0f, 1.0f};
    Show(material);
    panel.DrawMaterialPreview(material);
    // Lets the repaint run before the pixels are read.
    orbel::test::RunUntilIdle();

    const auto centreOf = [this](int id) {
        const orbel::test::Image image = orbel::test::ReadWindowImage(Control(id));
        // The centre pixel stays clear of the outline drawn along the edge.
        return image.At(image.width / 2, image.height / 2);
    };
    EXPECT_EQ(centreOf(IDC_AMBIENT_SWATCH), RGB(255, 0, 0));
    EXPECT_EQ(centreOf(IDC_EMISSIVE_SWATCH), RGB(254, 255, 0));
    const orbel::test::Image swatch = orbel::test::ReadWindowImage(Control(IDC_AMBIENT_SWATCH));
    EXPECT_EQ(swatch.At(0, 0), RGB(0, 0, 0)) << "outlined by the default pen";
}

TEST_F(MaterialPanelTest, TextureBrowseOffersTheImageFilterAndNoneClearsTheChoice)
{
    Show(material);
    panel.DrawMaterialPreview(material);
    // With no texture chosen, the browse button reads "...".
    EXPECT_EQ(TextOf(IDC_TEXTURE_BROWSE), "...");

    // A real JPEG, so the panel's check of the picked file accepts it.
    const std::string path = WriteHalvesJpegFile("halves.jpg");
    orbel::test::ScriptFileDialog(path);
    orbel::test::ClickButton(Control(IDC_TEXTURE_BROWSE));
    EXPECT_EQ(TakePostsButDraws(), (PostedCodes{{FM_APPLY_MATERIAL, 0}}));
    // The file dialog appeared once, with exactly the image filter.
    EXPECT_EQ(AppearancesOf(orbel::modal::kFileDialog), (std::vector<std::string>{kTextureFilterShown}));
    // Only the file name part of the picked path goes into m_TextureName.
    EXPECT_EQ(panel.m_TextureName, "halves.jpg");
    // The button shows the panel's choice before any apply.
    panel.DrawMaterialPreview(material);
    EXPECT_EQ(TextOf(IDC_TEXTURE_BROWSE), "halves.jpg");

    ASSERT_TRUE(panel.ApplyDialogToMaterial(material));
    EXPECT_EQ(material.GetTextureName(), "halves.jpg");
    // Apply copies the panel's path as well as the name.
    EXPECT_EQ(material.GetTexturePath(), panel.m_TexturePath);

    // None clears the choice and posts an apply, as Browse does.
    orbel::test::ClickButton(Control(IDC_TEXTURE_NONE));
    EXPECT_EQ(TakePostsButDraws(), (PostedCodes{{FM_APPLY_MATERIAL, 0}}));
    ASSERT_TRUE(panel.ApplyDialogToMaterial(material));
    EXPECT_EQ(material.GetTextureName(), "");
    EXPECT_EQ(material.GetTexturePath(), "");
    panel.DrawMaterialPreview(material);
    EXPECT_EQ(TextOf(IDC_TEXTURE_BROWSE), "...");

    // A cancelled browse posts nothing.
    orbel::test::ScriptFileDialogCancel();
    orbel::test::ClickButton(Control(IDC_TEXTURE_BROWSE));
    EXPECT_TRUE(TakePostsButDraws().empty());
}

TEST_F(MaterialPanelTest, APickedFileThatCannotBeATextureIsNamedWithItsCauseAndChangesNothing)
{
    Show(material);
    // A good texture is chosen first, so the test can show that later failures keep it.
    orbel::test::ScriptFileDialog(WriteHalvesJpegFile("halves.jpg"));
    orbel::test::ClickButton(Control(IDC_TEXTURE_BROWSE));
    host.TakePosts();

    const std::filesystem::path notes = Scratch() / "notes.txt";
    // A text file, rejected as not an image.
    std::ofstream(notes) << "milk\neggs\nbread\n";
    const std::filesystem::path cut = Scratch() / "cut.jpg";
    std::filesystem::copy_file(WriteHalvesJpegFile("whole.jpg"), cut);
    // A JPEG cut to half its size, rejected because the file ends early.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
    // Each pick shows one message naming the full path and the cause.
    for (const std::filesystem::path& picked : {notes, cut}) {
        orbel::test::ScriptFileDialog(picked.string());
        orbel::test::ScriptMessageBox(IDOK);
        orbel::test::ClickButton(Control(IDC_TEXTURE_BROWSE));
    }

    EXPECT_EQ(orbel::test::MessageBoxTexts(),
              (std::vector<std::string>{"The texture \"" + notes.string() + "\" cannot be used: not an image file.",
                                        "The texture \"" + cut.string() + "\" cannot be used: the file ends early."}));
    EXPECT_TRUE(TakePostsButDraws().empty()) << "nothing to apply";
    EXPECT_EQ(panel.m_TextureName, "halves.jpg");
    panel.DrawMaterialPreview(material);
    // The button still shows the earlier good choice.
    EXPECT_EQ(TextOf(IDC_TEXTURE_BROWSE), "halves.jpg");
}

TEST_F(MaterialPanelTest, EnterAndEscapeLeaveThePanelOpen)
{
    Show(material);
    // Enter and Escape, as WM_COMMAND with IDOK and IDCANCEL, must neither close the panel nor
    // post anything.
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_TRUE(panel.IsWindowVisible());
    EXPECT_TRUE(host.TakePosts().empty());
}

}  // namespace
