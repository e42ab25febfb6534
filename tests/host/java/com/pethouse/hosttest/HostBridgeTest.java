package com.pethouse.hosttest;

import com.common.android.LaunchActivity;
import com.common.android.PetHouseRenderer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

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

    // Surface pixels at 1024x768, one pixel a point: the main menu's more-games button and the quit dialog's yes.
    private static final float MORE_GAMES_X = 644;
    private static final float MORE_GAMES_Y = 768 - 80;
    private static final float QUIT_YES_X = 582;
    private static final float QUIT_YES_Y = 768 - 249;

    // The grown-up gate's keys at 1024x768: 1 to 5 in the upper row, 6 to 9 and 0 below, from the middle.
    private static final float GATE_KEY_SPACING = 116;
    private static final float GATE_FIRST_ROW_Y = 768 - (384 - 40);
    private static final float GATE_ROW_GAP = 124;
    private static final Pattern GATE_SUMS = Pattern.compile("GrownUpGate: asks (\\d+) \\+ (\\d+), then (\\d+) \\+ (\\d+)\n");

    private HostBridgeTest() {}

    public static void main(String[] args) throws Exception {
        LogCapture.load();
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

    /** The bridge alone: each entry point of the renderer and the activity reaches the game as it was called. */
    private static void drawingSurface() {
        PetHouseRenderer renderer = new PetHouseRenderer();
        expectLogged(captureLog(() -> renderer.nativeInit(800, 480)),
                     "drawing surface 800x480 created, but no game is there to start");
        check(!renderer.nativeRender(1), "without a game a frame says there is nothing to run");
        BridgeProbe.recordSurfaceEvents();
        new LaunchActivity().nativeSetAssetRoot("/data/pethouse/assets");
        check(renderer.nativeRender(2), "before the start a frame says the game is still to come");
        renderer.nativeTouchesBegin(9, 1, 1);
        renderer.nativeBackKey();
        renderer.nativeOnPause();
        check(BridgeProbe.surfaceEvents().equals("assets /data/pethouse/assets;"),
              "frames and input before the start go nowhere, got " + BridgeProbe.surfaceEvents());

        renderer.nativeInit(800, 480);
        renderer.nativeInit(1024, 768);
        renderer.nativeInit(1024, 768);
        renderer.nativeOnSurfaceChanged(1280, 720);
        check(renderer.nativeRender(16_666_667L), "the game's answer comes back");
        renderer.nativeTouchesBegin(3, 10.5f, 20);
        renderer.nativeTouchesMove(new int[] {3, 4}, new float[] {11, 30}, new float[] {21, 40});
        // Arrays of different lengths: the pairs past the shortest are dropped; no arrays, no call.
        renderer.nativeTouchesMove(new int[] {3, 4}, new float[] {12}, new float[] {22, 42});
        renderer.nativeTouchesMove(null, null, null);
        renderer.nativeTouchesEnd(3, 12, 22);
        renderer.nativeTouchesCancel(new int[] {4}, new float[] {31}, new float[] {41});
        renderer.nativeBackKey();
        renderer.nativeOnPause();
        renderer.nativeOnResume();
        String expected = "assets /data/pethouse/assets;start 800x480;restore;restore;size 1280x720;frame 16666667;"
            + "began 3@10.5,20;moved 3@11,21 4@30,40;moved 3@12,22;ended 3@12,22;cancelled 4@31,41;"
            + "back;pause;resume;";
        check(BridgeProbe.surfaceEvents().equals(expected),
              "the first surface starts the game, later ones restore it, and every call arrives as made, got "
                  + BridgeProbe.surfaceEvents());
    }

    /**
     * The phone's library, game included, driven as a host drives it: the splash hands over to the main menu
     * and the news pop-up is asked for, the more-games button asks for its page, and quitting ends play.
     */
    private static void gameLibrary() {
        LaunchActivity activity = new LaunchActivity();
        activity.nativeInit();
        activity.nativeSetAssetRoot(System.getProperty("pethouse.assets"));
        CompleteHost host = new CompleteHost();
        host.nativeInit();
        PetHouseRenderer renderer = new PetHouseRenderer();
        renderer.nativeInit(1024, 768);
        GameFrames frames = new GameFrames(renderer);
        frames.run(3);
        check(HostCalls.names().isEmpty(), "the splash asks nothing of the host yet, got " + HostCalls.names());

        // Away for ten seconds: the splash waits, and coming back does not count the time away.
        renderer.nativeOnPause();
        frames.run(60);
        frames.skip(10);
        check(HostCalls.names().isEmpty(), "a paused game runs no frames, got " + HostCalls.names());
        renderer.nativeOnResume();
        int toMenu = frames.runUntil(() -> HostCalls.names().contains("newsBlast"), 120);
        check(toMenu > 20 && HostCalls.names().equals(List.of("newsBlast")),
              "the splash hands over to the main menu half a second after the start, which asks for the news pop-up;"
                  + " frames after the return: " + toMenu + ", calls: " + HostCalls.names());

        // The drawing context is lost and made again: the game goes on.
        renderer.nativeInit(1024, 768);
        frames.run(30);

        // A touch on the more-games button that the system takes away asks for nothing.
        renderer.nativeTouchesBegin(5, MORE_GAMES_X, MORE_GAMES_Y);
        frames.run(1);
        renderer.nativeTouchesCancel(new int[] {5}, new float[] {MORE_GAMES_X}, new float[] {MORE_GAMES_Y});
        frames.run(10);
        check(HostCalls.names().size() == 1, "a cancelled touch presses no button, got " + HostCalls.names());

        // Twice the pixels on a surface twice the size: the button is found at twice the point.
        renderer.nativeOnSurfaceChanged(2048, 1536);
        // The gate opens in the frame that takes the lifted finger.
        openAndPassTheGate(frames, () -> frames.tap(1, 2 * MORE_GAMES_X, 2 * MORE_GAMES_Y), () -> {
            frames.run(10);
            check(HostCalls.names().size() == 1, "the more-games button asks a grown-up first, got " + HostCalls.names());
        });
        frames.run(10);
        check(HostCalls.names().equals(List.of("newsBlast", "showMoreGame")),
              "the more-games button asks for the host's page behind the gate, got " + HostCalls.names());

        // The gate opens once the question has shrunk away, 16 to 18 frames after the tap on yes.
        renderer.nativeBackKey();
        frames.run(60);
        openAndPassTheGate(frames, () -> {
            frames.tap(2, 2 * QUIT_YES_X, 2 * QUIT_YES_Y);
            frames.run(20);
        }, () -> {
            check(frames.running() && HostCalls.names().size() == 2, "yes to quitting asks a grown-up first");
        });
        frames.runUntil(() -> !frames.running(), 60);
        check(!frames.running() && !renderer.nativeRender(0),
              "a confirmed quit ends the game and every later frame says so");
        check(HostCalls.names().equals(THE_THREE_REQUESTS),
              "quitting tells the host that play has ended, got " + HostCalls.names());
        host.nativeDestroy();
        activity.nativeFinalize();
    }

    /** Opens the grown-up gate and taps its two answers at twice the points, read from the sums it logs. */
    private static void openAndPassTheGate(GameFrames frames, Runnable opening, Runnable whileOpen) {
        String log = captureLog(opening);
        Matcher sums = GATE_SUMS.matcher(log);
        check(sums.find(), "the grown-up gate opened and told its sums, log:\n" + log);
        whileOpen.run();
        String keys = Integer.toString(Integer.parseInt(sums.group(1)) + Integer.parseInt(sums.group(2)))
            + (Integer.parseInt(sums.group(3)) + Integer.parseInt(sums.group(4)));
        for (char digit : keys.toCharArray()) {
            int place = digit == '0' ? 9 : digit - '1';
            frames.tap(3, 2 * (512 + (place % 5 - 2) * GATE_KEY_SPACING),
                       2 * (GATE_FIRST_ROW_Y + (place / 5) * GATE_ROW_GAP));
        }
    }

    private static void makeTheThreeRequests() {
        BridgeProbe.requestNewsBlast();
        BridgeProbe.requestMoreGame();
        BridgeProbe.requestEndAnalytics();
    }

    private static String captureLog(Runnable steps) {
        LogCapture.start();
        try {
            steps.run();
        } catch (RuntimeException | Error e) {
            System.err.print(LogCapture.stop());
            throw e;
        }
        return LogCapture.stop();
    }

    private static void expectLogged(String log, String... lines) {
        for (String line : lines) {
            check(log.contains("E/from jni: " + line + "\n"), "logged \"" + line + "\", log:\n" + log);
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
