// Which OpenGLs count as drawing on the processor, from the GL_RENDERER texts real drivers give, and which
// device folders hold a graphics device.
#include "platform/render/RendererChoice.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

TEST(RendererChoice, OnlyOpenGlsThatDrawOnTheProcessorGiveWayToTheSoftwareRenderer) {
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"GDI Generic", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        // A graphics card whose shader compiler is LLVM still draws on the card.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"virgl (Mesa Intel(R) UHD Graphics 620)", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false},
        // Not an OpenGL, or its name could not be read: the accelerated renderer stays.
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::IsSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererChoice, AGraphicsDeviceIsADrmCardARenderNodeOrNvidiasOwn) {
    const struct {
        const char* what;
        std::vector<const char*> files; // under the device folder
        bool device;
    } cases[] = {
        {"no dri folder", {"null", "tty0"}, false},         {"an empty dri folder", {"dri/"}, false},
        {"only a by-path folder", {"dri/by-path/"}, false}, {"a card", {"dri/card0"}, true},
        {"a render node", {"dri/renderD128"}, true},        {"NVIDIA's device", {"nvidia0", "nvidiactl"}, true},
        {"only NVIDIA's control", {"nvidiactl"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dev;
        for (const std::string file : c.files) {
            const auto path = dev.path() / file;
            if (file.back() == '/') {
                std::filesystem::create_directories(path);
            } else {
                std::filesystem::create_directories(path.parent_path());
                std::ofstream{path};
            }
        }
        EXPECT_EQ(engine::HasGraphicsDevice(dev.path()), c.device);
    }
    EXPECT_FALSE(engine::HasGraphicsDevice("/nonexistent"));
}

} // namespace
