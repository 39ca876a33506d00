// The game's canvas page on Facebook: the page functions that the client calls by name, which answer by calling the
// client's handlers, and `KelvanoFB`, its requests to the graph.
(function () {
    var p = host.parameters;
    function client() { return document.getElementById(p.domId); }
    function send(path, body, done) {
        body.accessToken = p.accessToken;
        host.request('POST', 'network/fb/' + path, body, function (status, text) { done(parsed(text, {})); });
    }
    var self = this;
    self.getInitialUserData = function () { send('me', {}, function (user) { client().userHandler(user); }); };
    self.getAccessToken = function () { return p.accessToken; };
    self.getSignedRequest = function () { return p.signedRequest; };
    self.getReferrerId = function () { return p.invitedById === p.userId ? '' : p.invitedById; };
    self.getApplicationId = function () { return p.appId; };
    self.getAppFriends = function () {
        send('friends', { playing: true }, function (answer) { client().appFriendsHandler(answer); });
    };
    self.getAllFriends = function () { send('friends', {}, function (answer) { client().allFriendsHandler(answer); }); };
    self.buyFB = function (payment) {
        record('buyFB', arguments);
        host.box('pay', payment, function (answer) {
            if (answer === 'cancel') {
                return client().paymentHandler({ error_code: 1383010, error_message: 'User canceled the order' });
            }
            if (answer !== 'ok') return client().paymentHandler({ error_code: 1383046, error_message: 'failed' });
            send('pay', { payment: payment }, function (result) { client().paymentHandler(result); });
        });
    };
    self.fb_og = function (action, properties, explicitly) {
        record('fb_og', arguments);
        send('story', { action: action, properties: properties, explicitly: explicitly },
             function (answer) { client().fb_og_h(answer); });
    };
    self.share_open_graph = function (args) {
        record('share_open_graph', arguments);
        host.box('share', args, function (answer) {
            client().fb_ui_sh(answer === 'ok' ? { post_id: '1' } : { error_code: 4201, error_message: 'cancelled' });
        });
    };
    self.checkPermissions = function () {
        client().permissions([{ permission: 'publish_actions', status: 'granted' }]);
    };
    self.showInvite = function (args) { host.box('invite', args, function () {}); };
    self.showRequestBox = function (args) { host.box('request', args, function () {}); };
    pageEvents.gameLiked = function () { client().gameLiked(); };
})();

var KelvanoFB = {
    execGraphAPI: function (path, callback) {
        host.request('GET', 'network/fb/graph' + path, null, function (status, text) { callback(parsed(text, {})); });
    },
    fqlQuery: function (query, callback) { callback({ data: [] }); },
    showDialog: function (params, callback) {
        host.box(params.method, params, function (answer) { callback(answer === 'ok' ? { post_id: '1' } : null); });
    }
};
