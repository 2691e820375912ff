/*
 * Tests a string class that is one pointer wide: copies that stay independent, construction,
 * comparison, extracting parts with clamped bounds, searching, editing in place and appending. It
 * also covers formatting, direct buffer access and loading by resource id through a loader that
 * can be swapped out. Each test builds its own strings and compares them with plain text through
 * the class's operators.
 */
#include <framework/Afx.h>

#include <gtest/gtest.h>

#include <string>

TEST(String, IsOnePointerAndSharesNothingVisible)
{
    // Checked at compile time: the whole object is exactly one pointer.
    static_assert(sizeof(CString) == sizeof(void*));
    CString a, b;
    a += "x";  // writing to one empty string leaves the others empty
    EXPECT_EQ(a, "x");
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_STREQ(static_cast<LPCTSTR>(CString()), "");

    CString copy(a);
    // Changing the copy leaves the original with x.
    copy.SetAt(0, 'y');
    EXPECT_EQ(a, "x");
    EXPECT_EQ(copy, "y");
}

TEST(String, ConstructionAndComparison)
{
    EXPECT_EQ(CString("abcdef", 3), "abc");
    EXPECT_EQ(CString('z', 3), "zzz");
    EXPECT_EQ(CString(static_cast<LPCSTR>(nullptr)), "");
    EXPECT_LT(CString("abc").Compare("abd"), 0);
    EXPECT_GT(CString("abd").Compare("abc"), 0);
    // Comparison goes by character value, and 'A' (65) sorts before 'a' (97).
    EXPECT_LT(CString("ABC"), CString("abc"));
    EXPECT_EQ(CString("Hello").CompareNoCase("hELLO"), 0);
    EXPECT_TRUE("abc" == CString("abc"));
    EXPECT_TRUE(CString("abc") != "abd");
    EXPECT_EQ(CString("a\0b", 3).GetLength(), 3);  // embedded zero bytes are kept
}

TEST(String, PartsClampToTheString)
{
    const CString s("Temp\\Un7.bin");
    EXPECT_EQ(s.Left(4), "Temp");
    EXPECT_EQ(s.Right(3), "bin");
    EXPECT_EQ(s.Mid(5), "Un7.bin");
    EXPECT_EQ(s.Mid(5, 3), "Un7");
    EXPECT_EQ(s.Left(100), s);
    // A negative count gives an empty string.
    EXPECT_EQ(s.Right(-1), "");
    EXPECT_EQ(s.Mid(50), "");
    // The negative start is moved to 0 and the count is not extended, so the result is the first
    // four characters.
    EXPECT_EQ(s.Mid(-3, 4), "Temp");
    // Starting at 10 in the 12-character string, the count stops at the end and leaves the last
    // two characters.
    EXPECT_EQ(s.Mid(10, 100), "in");
    // An index past the end reads '\0'.
    EXPECT_EQ(s.GetAt(100), '\0');
}

TEST(String, SearchingFromBothEnds)
{
    const CString path("C:\\Orbel\\bin\\Orbel.exe");
    // The backslashes sit at 2, 8 and 12, and the last one is returned.
    EXPECT_EQ(path.ReverseFind('\\'), 12);
    EXPECT_EQ(path.Left(path.ReverseFind('\\') + 1), "C:\\Orbel\\bin\\");
    EXPECT_EQ(path.Find('\\'), 2);
    EXPECT_EQ(path.Find('\\', 3), 8);
    EXPECT_EQ(path.Find("Orbel"), 3);
    // Starting at 4 skips the first Orbel at 3 and finds the second at 13.
    EXPECT_EQ(path.Find("Orbel", 4), 13);
    EXPECT_EQ(path.Find("none"), -1);
    // A start past the end gives -1 instead of reading beyond the string.
    EXPECT_EQ(path.Find('x', 1000), -1);
    EXPECT_EQ(path.Find("bin", 1000), -1);
    // FindOneOf returns the first position of any listed character: ':' at 1 comes before '.'.
    EXPECT_EQ(path.FindOneOf(".:"), 1);
    EXPECT_EQ(CString("abc").ReverseFind('z'), -1);
}

TEST(String, EditingInPlace)
{
    CString s("  a-b-c \t");
    s.Trim();
    EXPECT_EQ(s, "a-b-c");
    // Replace returns the number of replacements: two dashes each become two, leaving four.
    EXPECT_EQ(s.Replace("-", "--"), 2);
    EXPECT_EQ(s, "a--b--c");
    EXPECT_EQ(s.Replace('-', '+'), 4);
    EXPECT_EQ(s.Remove('+'), 4);
    EXPECT_EQ(s, "abc");
    // Insert returns the new length: 3 + 2 = 5; an index past the end appends, giving 6.
    EXPECT_EQ(s.Insert(1, "XY"), 5);
    EXPECT_EQ(s.Insert(99, '!'), 6);
    EXPECT_EQ(s, "aXYbc!");
    // Delete(1, 2) removes XY, leaving "abc!" (4); Delete(3, 10) clamps its count and removes only
    // "!" (3).
    EXPECT_EQ(s.Delete(1, 2), 4);
    EXPECT_EQ(s.Delete(3, 10), 3);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(s.MakeUpper(), "ABC");
    EXPECT_EQ(s.MakeLower(), "abc");
    EXPECT_EQ(s.MakeReverse(), "cba");
    CString t("xxhixx");
    // TrimLeft returns the string itself, so the calls chain.
    EXPECT_EQ(t.TrimLeft('x').TrimRight("x"), "hi");
}

TEST(String, AppendingItselfAndLongText)
{
    CString s("ab");
    // "ab" doubles to "abab", then the pointer form doubles it again to eight; the check shows a
    // source lying inside the growing buffer still gives the right text.
    s += s;
    s += static_cast<LPCTSTR>(s);  // a pointer into its own buffer
    EXPECT_EQ(s, "abababab");

    CString longText;
    // Ten thousand single appends make the buffer grow many times.
    for (int i = 0; i < 10000; ++i)
        longText += 'q';
    EXPECT_EQ(longText.GetLength(), 10000);
    EXPECT_EQ(longText + "!" , CString('q', 10000) + '!');
    EXPECT_EQ("<" + CString("x") + ">", "<x>");
}

TEST(String, FormatHandlesAnyLength)
{
    CString s;
    s.Format("Temp\\Un%d.bin", 7);
    EXPECT_EQ(s, "Temp\\Un7.bin");
    // The padded number takes five characters, so the length is 5000 + 1 + 5 = 5006.
    s.Format("%s|%05.1f", std::string(5000, 'w').c_str(), 2.25);
    EXPECT_EQ(s.GetLength(), 5006);
    EXPECT_EQ(s.Right(6), "|002.2");
    s.AppendFormat("%c", '#');
    EXPECT_EQ(s.Right(1), "#");
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(String, BufferAccess)
{
    CString s("abc");
    // Asks for room for at least 100 characters and keeps the current text.
    char* buffer = s.GetBuffer(100);
    EXPECT_GE(s.GetAllocLength(), 100);
    EXPECT_STREQ(buffer, "abc");
    std::snprintf(buffer, 101, "%s", "written directly");
    // With no argument the length is taken from the terminator: 16.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "written directly");
    EXPECT_EQ(s.GetLength(), 16);

    // GetBuffer(0) returns the current buffer; the terminator written at 3 cuts the text to "wri"
    // on release.
    buffer = s.GetBuffer(0);
    buffer[3] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s, "wri");
    // An explicit length of 1 sets the length directly.
    s.ReleaseBuffer(1);
    EXPECT_EQ(s, "w");
    s.FreeExtra();
    // FreeExtra shrinks the allocation to the length.
    EXPECT_EQ(s.GetAllocLength(), 1);

    CString sized;
    // GetBufferSetLength fixes the length at 4 first, so the caller writes no terminator.
    std::memset(sized.GetBufferSetLength(4), 'k', 4);
    EXPECT_EQ(sized, "kkkk");
}

TEST(String, LoadStringAsksTheInstalledLoader)
{
    CString s("unchanged");
    // SetStringResourceLoader returns the loader it replaces, and with no loader every LoadString
    // fails.
    const orbel::StringResourceLoader installed = orbel::SetStringResourceLoader(nullptr);
    EXPECT_FALSE(s.LoadString(128));
    orbel::SetStringResourceLoader([](UINT id, CString& out) -> BOOL {
        if (id != 128)
            return FALSE;
        out = "Orbel";
        return TRUE;
    });
    // A failed load leaves the string's text unchanged.
    EXPECT_FALSE(s.LoadString(5));
    EXPECT_EQ(s, "unchanged");
    EXPECT_TRUE(s.LoadString(128));
    EXPECT_EQ(s, "Orbel");
    orbel::SetStringResourceLoader(installed);
}
