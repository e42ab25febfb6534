package com.pethouse.hosttest;

import com.common.android.LaunchActivity;
import com.common.android.PetHouseRenderer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

/**
 * Plays the host app against the native bridge in a real JVM, in the order a host calls in: load, launch
 * activity, service object, drawing surface, and destroy on the way out. One scenario per run.
 */
public final class HostBridgeTest {
    private static final List<String> THE_THREE_REQUESTS = List.of("newsBlast", "showMoreGame", "endSession");
    private static final String[] REQUEST_FAILURES = {
        "SystemFunctionManager::doNewsBlast() failed!",
        "SystemFunctionManager::showMoreGame() failed!",
        "SystemFunctionManager::endAnalytics() failed!",
    };

    private HostBridgeTest() {}

    public static void main(String[] args) throws Exception {
        if (args[0].equals("game-library")) {
            System.loadLibrary("pethouse_native");
        } else {
            BridgeProbe.load();
        }
        switch (args[0]) {
            case "requests-before-init" -> requestsBeforeInit();
            case "complete-host" -> completeHost();
            case "missing-method" -> missingMethod();
            case "throwing-host" -> throwingHost();
            case "extension" -> extension();
            case "drawing-surface" -> drawingSurface();
            case "game-library" -> gameLibrary();
            default -> fail("unknown scenario " + args[0]);
        }
        System.out.println(args[0] + ": passed");
    }

    private static void requestsBeforeInit() throws Exception {
        String maps = Files.readString(Path.of("/proc/self/maps"));
        check(!maps.contains("libSDL2"), "the bridge loads without SDL");

        new LaunchActivity().nativeInit();
        String log = captureLog(HostBridgeTest::makeTheThreeRequests);
        expectLogged(log, REQUEST_FAILURES);
        check(HostCalls.names().isEmpty(), "no request reaches a host before its init, got " + HostCalls.names());
    }

    private static void completeHost() throws Exception {
        LaunchActivity activity = new LaunchActivity();
        expectLogged(captureLog(activity::nativeInit),
                     "void Java_com_common_android_LaunchActivity_nativeInit(JNIEnv*, jobject)");
        CompleteHost host = new CompleteHost();
        String initLog = captureLog(host::nativeInit);
        expectLogged(initLog, "bool SystemFunctionManager::init(JNIEnv*, jobject)");
        check(!initLog.contains("Failed!"), "a complete host passes every lookup, log: " + initLog);

        String log = captureLog(HostBridgeTest::makeTheThreeRequests);
        check(HostCalls.names().equals(THE_THREE_REQUESTS), "the three requests reach the host, got " + HostCalls.names());
        expectLogged(log, "doNewsBlast SystemFunctionManager.cpp", "endAnalytics SystemFunctionManager.cpp");

        Thread second = new Thread(BridgeProbe::requestMoreGame, "second request thread");
        second.start();
        second.join();
        check(HostCalls.names().size() == 4 && HostCalls.lastThread().equals("second request thread"),
              "a request from a second thread reaches the host on that thread, got " + HostCalls.names() + " on "
                  + HostCalls.lastThread());

        host.nativeDestroy();
        host.nativeDestroy();
        expectLogged(captureLog(HostBridgeTest::makeTheThreeRequests), REQUEST_FAILURES);
        check(HostCalls.names().size() == 4, "no request reaches a destroyed host, got " + HostCalls.names());

        // Once the launch activity has finalized, the machine is gone: a request is dropped, not a crash.
        activity.nativeFinalize();
        host.nativeInit();
        expectLogged(captureLog(BridgeProbe::requestNewsBlast), "get JNIEnv Failed! no JavaVM");
        check(HostCalls.names().size() == 4, "no request reaches the host after finalize, got " + HostCalls.names());
    }

    private static void missingMethod() {
        new LaunchActivity().nativeInit();
        new CompleteHost().nativeInit();
        String log = captureLog(new HostWithoutMailOrNews()::nativeInit);
        expectLogged(log, "get Method SendEmail id Failed!");
        check(!log.contains("get MethodNewsBlast id Failed!"), "the lookup stops at the first missing method");
        expectLogged(captureLog(HostBridgeTest::makeTheThreeRequests), REQUEST_FAILURES);
        check(HostCalls.names().isEmpty(), "after a failed init no request reaches any host, got " + HostCalls.names());
    }

    private static void throwingHost() {
        new LaunchActivity().nativeInit();
        new ThrowingHost().nativeInit();
        String log = captureLog(() -> {
            BridgeProbe.requestNewsBlast();
            BridgeProbe.requestMoreGame();
        });
        expectLogged(log, "SystemFunctionManager::doNewsBlast() the host threw!");
        check(HostCalls.names().equals(List.of("newsBlast", "showMoreGame")),
              "a host that throws loses only that request, got " + HostCalls.names());
    }

    private static void extension() {
        new LaunchActivity().nativeInit();
        CompleteExtension extension = new CompleteExtension();
        String initLog = captureLog(extension::nativeinit);
        expectLogged(initLog, "bool ExtentionManager::init(JNIEnv*, jobject)");
        check(!initLog.contains("failed!"), "a complete extension passes both lookups, log: " + initLog);

        extension.nativePositiveClicked(7);
        check(BridgeProbe.alertClicks().isEmpty(), "a click without a pending alert has no effect");
        BridgeProbe.awaitAlertClick();
        expectLogged(captureLog(() -> extension.nativePositiveClicked(7)),
                     "get onAlertViewClickatIndex class succeed!=======jni");
        extension.nativeNegativeClicked(8);
        BridgeProbe.awaitAlertClick();
        extension.nativeNegativeClicked(9);
        check(BridgeProbe.alertClicks().equals("7:1;9:0;"),
              "each pending alert hears one click, got " + BridgeProbe.alertClicks());

        extension.nativedestory();
        extension.nativedestory();
        expectLogged(captureLog(new ExtensionWithoutDialog()::nativeinit), "get MethodShowAlertView failed!");
        check(HostCalls.names().isEmpty(), "the bridge never opens a host alert, got " + HostCalls.names());
    }

    private static void drawingSurface() {
        PetHouseRenderer renderer = new PetHouseRenderer();
        expectLogged(captureLog(() -> renderer.nativeInit(800, 480)),
                     "drawing surface 800x480 created, but no game is there to start");
        BridgeProbe.recordSurfaceEvents();
        renderer.nativeInit(800, 480);
        renderer.nativeInit(1024, 768);
        renderer.nativeInit(1024, 768);
        check(BridgeProbe.surfaceEvents().equals("start 800x480;restore;restore;"),
              "the first surface starts the game, later ones restore it, got " + BridgeProbe.surfaceEvents());
    }

    /** The phone's library, game included: the first surface starts the game, a later one restores it. */
    private static void gameLibrary() {
        new LaunchActivity().nativeInit();
        new CompleteHost().nativeInit();
        PetHouseRenderer renderer = new PetHouseRenderer();
        renderer.nativeInit(1024, 768);
        renderer.nativeInit(1024, 768);
        check(HostCalls.names().isEmpty(), "starting the game asks nothing of the host yet, got " + HostCalls.names());
    }

    private static void makeTheThreeRequests() {
        BridgeProbe.requestNewsBlast();
        BridgeProbe.requestMoreGame();
        BridgeProbe.requestEndAnalytics();
    }

    private static String captureLog(Runnable steps) {
        BridgeProbe.startLogCapture();
        try {
            steps.run();
        } catch (RuntimeException | Error e) {
            System.err.print(BridgeProbe.stopLogCapture());
            throw e;
        }
        return BridgeProbe.stopLogCapture();
    }

    private static void expectLogged(String log, String... lines) {
        for (String line : lines) {
                    check(log.contains("E/from jni: " + line + "\n"),
                          "logged \"" + line + "\", log:\n" + log);
                }
            }

            private static void check(boolean condition, String what) {
                if (!condition) {
                    fail(what);
                }
            }

            private static void fail(String what) {
                System.err.println("FAILED: " + what);
                System.exit(1);
            }
    }
