/*
 * Tests runtime class records: the name, schema, object size and base that each declaring macro
 * fills in, kind tests along the base chain, and creation by name through a registry. It also
 * tests how the registry handles two records with one name, as when a loaded module brings its own
 * copy of a class. A registration object adds a record while it lives and removes it when
 * destroyed, and the first record registered under a name answers lookups. The last test loads a
 * real library and checks the registry again after freeing it.
 */
#include <framework/Afx.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Serial declaration: schema 1, creatable by name and serializable.
class TestShape : public CObject {
    DECLARE_SERIAL(TestShape)
public:
    int corners = 3;
};
IMPLEMENT_SERIAL(TestShape, CObject, 1)

class TestSquare : public TestShape {
    // Creatable by name; its constructor sets four corners, so a created object can be told from a
    // TestShape.
    DECLARE_DYNCREATE(TestSquare)
public:
    TestSquare() { corners = 4; }
};
IMPLEMENT_DYNCREATE(TestSquare, TestShape)

class TestNote : public CObject {
    // Only dynamic: it has a record but cannot be created by name and is not serializable.
    DECLARE_DYNAMIC(TestNote)
};
IMPLEMENT_DYNAMIC(TestNote, CObject)

CObject* MakeOtherShape()
{
    // Creation function for the hand-built records below; it makes a TestSquare.
    return new TestSquare;
}

} // namespace

TEST(RuntimeClass, RecordsKnowNameSchemaAndBase)
{
    const CRuntimeClass* shape = RUNTIME_CLASS(TestShape);
    EXPECT_STREQ(shape->m_lpszClassName, "TestShape");
    EXPECT_EQ(shape->m_wSchema, 1u);
    EXPECT_EQ(shape->m_nObjectSize, static_cast<int>(sizeof(TestShape)));
    // A record declared without a schema holds 0xFFFF.
    EXPECT_EQ(RUNTIME_CLASS(TestNote)->m_wSchema, 0xFFFFu);

    TestSquare square;
    EXPECT_EQ(square.GetRuntimeClass(), RUNTIME_CLASS(TestSquare));
    EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(TestShape)));
    EXPECT_TRUE(square.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(square.IsKindOf(RUNTIME_CLASS(TestNote)));
    // A null class is simply not a match.
    EXPECT_FALSE(square.IsKindOf(nullptr));
    EXPECT_TRUE(TestShape().IsSerializable());
    EXPECT_FALSE(TestNote().IsSerializable());
}

TEST(RuntimeClass, CreatesObjectsByName)
{
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("TestSquare"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<TestSquare*>(made.get())->corners, 4);
    EXPECT_EQ(CRuntimeClass::FromName("TestNote"), RUNTIME_CLASS(TestNote));
    // A class that exists but is not creatable gives null rather than an object.
    EXPECT_EQ(CRuntimeClass::CreateObject("TestNote"), nullptr);  // not creatable
    EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    // The framework's own classes are in the registry too.
    EXPECT_NE(CRuntimeClass::FromName("CDocument"), nullptr);
}

TEST(RuntimeClass, DuplicateNamesFromSeveralModules)
{
    // What a plug-in's own copy of a model class looks like to the registry.
    const CRuntimeClass pluginCopy = {"TestShape", static_cast<int>(sizeof(TestSquare)), 1, MakeOtherShape,
                                      RUNTIME_CLASS(CObject)};
    // Held in a unique_ptr so the registration can end partway through the test.
    auto registration = std::make_unique<orbel::RuntimeClassRegistration>(&pluginCopy);

    // The first registration wins lookups by name.
    EXPECT_EQ(CRuntimeClass::FromName("TestShape"), RUNTIME_CLASS(TestShape));
    // Both records stand for one class in kind tests.
    TestShape shape;
    // pluginCopy's base is CObject, not TestShape, yet the kind test passes: records with the same
    // name count as one class.
    EXPECT_TRUE(shape.IsKindOf(&pluginCopy));

    // Unloading the plug-in removes its record and leaves the first.
    registration.reset();
    EXPECT_EQ(CRuntimeClass::FromName("TestShape"), RUNTIME_CLASS(TestShape));

    // A record registered alone is found, and forgotten when it goes.
    const CRuntimeClass lonely = {"TestOnlyInPlugin", 8, 1, MakeOtherShape, RUNTIME_CLASS(CObject)};
    {
        orbel::RuntimeClassRegistration only(&lonely);
        EXPECT_EQ(CRuntimeClass::FromName("TestOnlyInPlugin"), &lonely);
        std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("TestOnlyInPlugin"));
        EXPECT_NE(made, nullptr);
    }
    // Once the registration's scope ends, the name is no longer found.
    EXPECT_EQ(CRuntimeClass::FromName("TestOnlyInPlugin"), nullptr);
}

namespace {

// The test library defines a class with this name too, so two modules each register a record for
// it.
class RegistryTwin : public CObject {
    DECLARE_SERIAL(RegistryTwin)
public:
    int origin = 1;
};
IMPLEMENT_SERIAL(RegistryTwin, CObject, 1)

} // namespace

TEST(RuntimeClass, ALibraryLoadedAndUnloadedLeavesTheRegistrySound)
{
    HMODULE library = LoadLibraryA(ORBEL_TEST_REGISTERING_LIBRARY);
    ASSERT_NE(library, nullptr);
    auto libraryTwin = reinterpret_cast<const CRuntimeClass* (*)()>(GetProcAddress(library, "LibraryTwinClass"));
    ASSERT_NE(libraryTwin, nullptr);
    // libraryTwin returns the library's own record for RegistryTwin, which differs from the
    // program's.
    EXPECT_NE(libraryTwin(), RUNTIME_CLASS(RegistryTwin));  // each module has its own record

    // The program registered first, so its record answers for the name.
    EXPECT_EQ(CRuntimeClass::FromName("RegistryTwin"), RUNTIME_CLASS(RegistryTwin));
    std::unique_ptr<CObject> twin(CRuntimeClass::CreateObject("RegistryTwin"));
    // origin 1 shows that the program's class made the object, not the library's.
    EXPECT_EQ(static_cast<RegistryTwin*>(twin.get())->origin, 1);
    std::unique_ptr<CObject> own(CRuntimeClass::CreateObject("OnlyInLibrary"));
    ASSERT_NE(own, nullptr);
    own.reset();  // its code goes with the library

    // Freeing the library removes only its own records; the program's and the framework's stay.
    ASSERT_TRUE(FreeLibrary(library));
    EXPECT_EQ(CRuntimeClass::FromName("OnlyInLibrary"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("RegistryTwin"), RUNTIME_CLASS(RegistryTwin));
    EXPECT_NE(CRuntimeClass::FromName("CObject"), nullptr);
}
